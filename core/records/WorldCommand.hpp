#pragma once
// Commands of the WORLD family; the ids are also the bus keys of what the server's commands publish.
#include "core/bus/EnumExtensions.hpp"

enum class WORLD_COMMAND {
    GET_PROVINCE = 7000,
    GET_PROVINCE_ENVIRONMENT = 7001,
    GET_PROVINCE_OBJECT_ACTIONS = 7002,
    PROVINCE_OBJECT_CHANGE_PROTECTION_STATE = 7003,  // server push
    ADD_MAP_OBJECT = 7004,                           // server push
    REMOVE_MAP_OBJECT = 7005,                        // server push
    ARMIES_MOVING = 7006,
    ARMIES_BATTLE = 7007,
    GET_WORLD = 7008,
    SETTLE = 7009,
    IS_USER_IN_SANDBOX = 7010,
    MOVE_BASE = 7011,
    GET_PROVINCE_PRELOAD_INFO = 7012,
};
CLIENT_EVENT_ENUM(WORLD_COMMAND, "WORLD_COMMAND", GET_PROVINCE, GET_PROVINCE_ENVIRONMENT,
                  GET_PROVINCE_OBJECT_ACTIONS, PROVINCE_OBJECT_CHANGE_PROTECTION_STATE, ADD_MAP_OBJECT,
                  REMOVE_MAP_OBJECT, ARMIES_MOVING, ARMIES_BATTLE, GET_WORLD, SETTLE, IS_USER_IN_SANDBOX,
                  MOVE_BASE, GET_PROVINCE_PRELOAD_INFO)
