#pragma once
// Commands of the BONUS family; the ids are also the bus keys of what the server's commands publish.
#include "core/bus/EnumExtensions.hpp"

enum class BONUS_COMMAND {
    GET_DAILY_BONUS_INFO = 14000,
    COLLECT_DAILY_BONUS = 14001,
    GET_WEEKLY_BONUS_INFO = 14002,
    COLLECT_WEEKLY_BONUS = 14003,
};
CLIENT_EVENT_ENUM(BONUS_COMMAND, "BONUS_COMMAND", GET_DAILY_BONUS_INFO, COLLECT_DAILY_BONUS,
                  GET_WEEKLY_BONUS_INFO, COLLECT_WEEKLY_BONUS)
