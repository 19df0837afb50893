/*
 * Names the states a province can be in; UNKNOWN is what a record holds until one is set.
 */
#pragma once
#include <boost/describe/enum.hpp>

namespace World {

enum class WORLD_PROVINCE_STATUS {
    UNKNOWN = -1,
    PASSED = 0,
    AVAILABLE = 1,
    ACTIVE = 2,  // the player's current province
    NOT_AVAILABLE = 3,
};
BOOST_DESCRIBE_ENUM(WORLD_PROVINCE_STATUS, UNKNOWN, PASSED, AVAILABLE, ACTIVE, NOT_AVAILABLE)

}  // namespace World
