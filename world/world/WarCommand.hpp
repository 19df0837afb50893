#pragma once
// Commands of the WAR family; the ids are also the bus keys of what the server's commands publish.
#include "core/bus/EnumExtensions.hpp"

enum class WAR_COMMAND {
    GET_ATTACK_FEATURE_INFO = 9000,
    CHANGE_ARMY_HERO = 9001,
    MAKE_ATTACK = 9002,
    CONFIRM_ATTACK = 9003,  // server only
};
CLIENT_EVENT_ENUM(WAR_COMMAND, "WAR_COMMAND", GET_ATTACK_FEATURE_INFO, CHANGE_ARMY_HERO, MAKE_ATTACK,
                  CONFIRM_ATTACK)
