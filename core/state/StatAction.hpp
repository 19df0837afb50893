#pragma once
// Plain usage statistics, sent as USER STAT_ACTION.
#include <boost/describe/enum.hpp>

enum class STAT_ACTION {
    DEFAULT = -1,
    CHAMOMILE = 3,          // a building cell of the base is tapped
    OPEN_SETTINGS = 52,     // the settings popup opens
    OPEN_ARMY_WINDOW = 88,  // the army window opens
};
BOOST_DESCRIBE_ENUM(STAT_ACTION, DEFAULT, CHAMOMILE, OPEN_SETTINGS, OPEN_ARMY_WINDOW)
