#pragma once
// Details of a farm in the actions popup.
#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

struct ProvinceFarmActionsView {
    std::int32_t level = 0;
    // Shown as the owning bonus.
    std::string localizedBonus;
    float bonusProfitPercents = 0.0f;
};
BOOST_DESCRIBE_STRUCT(ProvinceFarmActionsView, (), (level, localizedBonus, bonusProfitPercents))
