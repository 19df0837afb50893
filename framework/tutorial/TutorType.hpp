#pragma once
#include "core/bus/EnumExtensions.hpp"

namespace Tutorial {

// The tutorials: each kind has its own template and its own markers.
enum class TUTOR_TYPE {
    UNKNOWN = 0,
    MAIN = 1,
    ACCOUNT_LEVEL = 2,
    WALL = 3,
    DAILY_QUESTS = 4,
    VIP = 5,
    RANK = 6,
    EQUIP = 7,
    SCIENCE = 8,
    ACADEMY = 9,
};
CLIENT_EVENT_ENUM(TUTOR_TYPE, "Tutorial.TUTOR_TYPE", UNKNOWN, MAIN, ACCOUNT_LEVEL, WALL, DAILY_QUESTS, VIP, RANK,
                  EQUIP, SCIENCE, ACADEMY)

}  // namespace Tutorial
