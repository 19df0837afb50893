#pragma once
// The command families of the envelope; one buffer per family. Command ids are family * 1000 plus a running
// number, except LOGIN's, which run from 1.
#include "core/bus/EnumExtensions.hpp"

enum class COMMAND_FAMILY {
    LOGIN = 0,
    USER = 1,
    BUILDING = 2,
    SUPPORT = 3,
    ITEM = 4,
    QUEST = 5,
    SHOP = 6,
    WORLD = 7,
    SCOUT = 8,
    WAR = 9,
    HERO = 10,
    REPORT = 11,
    ARMY = 12,
    SCIENCE = 13,
    BONUS = 14,
    CHAT = 15,
    TUTORIAL = 16,
};
CLIENT_EVENT_ENUM(COMMAND_FAMILY, "COMMAND_FAMILY", LOGIN, USER, BUILDING, SUPPORT, ITEM, QUEST, SHOP, WORLD,
                  SCOUT, WAR, HERO, REPORT, ARMY, SCIENCE, BONUS, CHAT, TUTORIAL)
