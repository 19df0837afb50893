/*
 * Names the states a building cell can be in, under fixed numbers, and registers them with
 * Boost.Describe so that code can turn values into names and back.
 */
#pragma once
#include <boost/describe/enum.hpp>

enum class CELL_STATE {
    UNKNOWN = 0,
    EMPTY = 1,  // nothing built
    IDLE = 2,
    UPGRADE = 3,  // construction or upgrade running
    MINING = 4,   // a resource building
    WAREHOUSE = 5,
    WALL = 6,
    HERO_TRAINING = 7,
    SCIENCE_UPGRADE = 8,
    ARMY_TRAINING = 9,
    SPECIAL = 10,
};
BOOST_DESCRIBE_ENUM(CELL_STATE, UNKNOWN, EMPTY, IDLE, UPGRADE, MINING, WAREHOUSE, WALL, HERO_TRAINING,
                    SCIENCE_UPGRADE, ARMY_TRAINING, SPECIAL)
