#pragma once
// Details of a strike target in the actions popup.
#include "core/records/StuffKitView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>

struct ProvinceStrikeActionsView {
    std::int32_t level = 0;
    // The rewards.
    StuffKitView stuff;
};
BOOST_DESCRIBE_STRUCT(ProvinceStrikeActionsView, (), (level, stuff))
