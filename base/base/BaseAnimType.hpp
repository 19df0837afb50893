/*
 * Numbers the ambient animations; the values serve as keys in the server's BaseAnimInfoView
 * records, so renumbering them would break that match.
 */
#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

// The ambient animations of the base.
enum class BASE_ANIM_TYPE : std::int32_t {
    UNKNOWN = -1,
    BOAT = 0,
    CHICKEN = 1,
    WALL_UNITS_BACK = 2,
    WALL_UNITS_FRONT = 3,
    SCIENCE_UPGRADE = 4,
    ARMY_TRAINING = 5,
    HERO_TRAINING = 6,
};
BOOST_DESCRIBE_ENUM(BASE_ANIM_TYPE, UNKNOWN, BOAT, CHICKEN, WALL_UNITS_BACK, WALL_UNITS_FRONT,
                    SCIENCE_UPGRADE, ARMY_TRAINING, HERO_TRAINING)
