#pragma once
// The property slots of the hire popup.
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Army {

enum class UNIT_PROP_TYPE : std::int32_t {
    HEALTH = 0,
    OFFENCE = 1,
    DEFENCE = 2,
    CARRYING = 3,
    SPEED = 4,
    TIME = 5
};
BOOST_DESCRIBE_ENUM(UNIT_PROP_TYPE, HEALTH, OFFENCE, DEFENCE, CARRYING, SPEED, TIME)

}  // namespace Army
