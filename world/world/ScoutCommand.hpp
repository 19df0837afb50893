#pragma once
// Commands of the SCOUT family; the ids are also the bus keys of what the server's commands publish.
#include "core/bus/EnumExtensions.hpp"

enum class SCOUT_COMMAND {
    GET_SCOUT_FEATURE_INFO = 8000,
    SCOUT = 8001,  // client only: the result arrives as a report
};
CLIENT_EVENT_ENUM(SCOUT_COMMAND, "SCOUT_COMMAND", GET_SCOUT_FEATURE_INFO, SCOUT)
