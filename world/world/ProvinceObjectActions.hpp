#pragma once
#include <boost/describe/enum.hpp>

// The buttons of the object actions popup.
enum class PROVINCE_OBJECT_ACTIONS {
    ERROR = -1,
    SEND_MESSAGE = 0,
    SCOUT = 1,
    ATTACK = 2,
};
BOOST_DESCRIBE_ENUM(PROVINCE_OBJECT_ACTIONS, ERROR, SEND_MESSAGE, SCOUT, ATTACK)
