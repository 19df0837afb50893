#pragma once
// Losses of one battle round.
#include <boost/describe/class.hpp>

#include <cstdint>

namespace ProvinceAnimation {

struct ArmyHitView {
    // Units lost.
    std::int32_t amount = 0;
    bool isCrit = false;
};
BOOST_DESCRIBE_STRUCT(ArmyHitView, (), (amount, isCrit))

}  // namespace ProvinceAnimation
