#pragma once
// Commands of the SCIENCE family, and the science kinds (the list's tabs).
#include "core/bus/EnumExtensions.hpp"

#include <cstdint>

enum class SCIENCE_COMMAND {
    GET_SCIENCE_INFO = 13000,
    GET_SINGLE_SCIENCE_RESEARCH_INFO = 13001,
    RESEARCH = 13002,
};
CLIENT_EVENT_ENUM(SCIENCE_COMMAND, "SCIENCE_COMMAND", GET_SCIENCE_INFO, GET_SINGLE_SCIENCE_RESEARCH_INFO,
                  RESEARCH)

namespace Science {

// Also the tab ids of the science list.
enum class SCIENCE_TYPE : std::int32_t { UNKNOWN = -1, BASE = 0, UNIT = 1, SCOUT = 2, HERO = 3 };
BOOST_DESCRIBE_ENUM(SCIENCE_TYPE, UNKNOWN, BASE, UNIT, SCOUT, HERO)

}  // namespace Science
