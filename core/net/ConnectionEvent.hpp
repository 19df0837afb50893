#pragma once
// Bus events of the server link.
#include "core/bus/EnumExtensions.hpp"

enum class CONNECTION_EVENT {
    CONNECTION_CLOSED = 0,
    CONNECTION_ERROR = 1,
    CREATE_CONNECTION = 2,
    SEND_MESSAGE = 3,     // argument: the envelope text to write
    RECEIVE_MESSAGE = 4,  // argument: an envelope text that arrived
    CONNECTION_OPEN = 5,
};
CLIENT_EVENT_ENUM(CONNECTION_EVENT, "CONNECTION_EVENT", CONNECTION_CLOSED, CONNECTION_ERROR,
                  CREATE_CONNECTION, SEND_MESSAGE, RECEIVE_MESSAGE, CONNECTION_OPEN)
