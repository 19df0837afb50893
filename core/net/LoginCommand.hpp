#pragma once
#include "core/bus/EnumExtensions.hpp"

// Commands of the LOGIN family. REGISTRATION, QUIT and LOGIN_FAIL are neither sent nor handled.
enum class LOGIN_COMMAND {
    LOGIN = 1,
    REGISTRATION = 2,
    CONNECT_SUCCESS = 3,
    QUIT = 4,
    LOGIN_FAIL = 5,
    OLD_CLIENT = 6,
};
CLIENT_EVENT_ENUM(LOGIN_COMMAND, "LOGIN_COMMAND", LOGIN, REGISTRATION, CONNECT_SUCCESS, QUIT, LOGIN_FAIL,
                  OLD_CLIENT)
