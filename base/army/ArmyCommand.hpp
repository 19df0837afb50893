#pragma once
// Commands of the ARMY family; the ids are also the bus keys of what the server's commands publish.
#include "core/bus/EnumExtensions.hpp"

enum class ARMY_COMMAND {
    GET_ARMY = 12000,
    TRY_REMOVE_UNIT = 12001,
    HIRE_UNITS = 12002,
    SINGLE_ARMY_UNIT = 12003,
    REMOVE_UNIT = 12004,
    ADD_HERO = 12005,
    REMOVE_HERO = 12006,
    TRAINING_BOOST = 12007,
    BUY_TRAINING_BOOST = 12008,
    UPDATE_ARMY = 12009,
};
CLIENT_EVENT_ENUM(ARMY_COMMAND, "ARMY_COMMAND", GET_ARMY, TRY_REMOVE_UNIT, HIRE_UNITS, SINGLE_ARMY_UNIT,
                  REMOVE_UNIT, ADD_HERO, REMOVE_HERO, TRAINING_BOOST, BUY_TRAINING_BOOST, UPDATE_ARMY)
