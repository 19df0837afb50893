/*
 * Numbers the actions that decide which request a radial menu button sends; zero is also the
 * view's default.
 */
#pragma once
#include <boost/describe/enum.hpp>

// The radial menu's buttons.
enum class BUILDING_ACTIONS {
    UNKNOWN = 0,  // hidden
    INFO = 1,
    UPGRADE = 2,
    ARMY = 3,
    SCIENCE = 4,
    MAIL = 5,
    EXPLORE = 6,
    HERO_SKILL_UPGRADE = 7,
};
BOOST_DESCRIBE_ENUM(BUILDING_ACTIONS, UNKNOWN, INFO, UPGRADE, ARMY, SCIENCE, MAIL, EXPLORE,
                    HERO_SKILL_UPGRADE)
