#pragma once
// The profile's bus events and the kinds of its buttons.
#include "core/bus/EnumExtensions.hpp"

#include <boost/describe/enum.hpp>

namespace Profile {

enum class USER_EVENT {
    // Argument bool: the friends window opened (true) or closed.
    FRIEND_WINDOW = 0,
    // No argument: the profile window took a view.
    UPDATE_PROFILE = 1,
};
CLIENT_EVENT_ENUM(USER_EVENT, "Profile.USER_EVENT", FRIEND_WINDOW, UPDATE_PROFILE)

enum class USER_BUTTON_TYPE {
    RANKS = 0,
    SETTINGS = 1,
    SUPPORT = 2,
    NEWS = 3,
    FRIENDS = 4,
    ADD_FRIEND = 5,
    REMOVE_FRIEND = 6,
    MESSAGE = 7,
};
BOOST_DESCRIBE_ENUM(USER_BUTTON_TYPE, RANKS, SETTINGS, SUPPORT, NEWS, FRIENDS, ADD_FRIEND, REMOVE_FRIEND, MESSAGE)

}  // namespace Profile
