#pragma once
// Usage statistics with values, sent as USER STAT_ACTION_WITH_PARAMS.
#include <boost/describe/enum.hpp>

enum class STAT_ACTION_WITH_PARAMS {
    DEFAULT = 0,
    POPUP_CLOSED = 1,   // [the popup's POPUP_TYPE value]
    INFO_CLOSED = 2,    // [the building's id]
    SCENE_CHANGED = 3,  // [the left scene's name, the entered scene's name]
};
BOOST_DESCRIBE_ENUM(STAT_ACTION_WITH_PARAMS, DEFAULT, POPUP_CLOSED, INFO_CLOSED, SCENE_CHANGED)
