#pragma once
// The SCOUT family's buffer: registers the family's server commands and sends its requests.
// GET_SCOUT_FEATURE_INFO goes to the popup queue; SCOUT has no reply (the result arrives as a report).
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"
#include "world/world/ScoutCommand.hpp"

#include <cstdint>

class ScoutBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::SCOUT;
    static constexpr COMMAND_FAMILY commandF = FAMILY;

    ScoutBuffer();

    static void GetScoutFeatureInfo(std::int64_t objectId);
    static void ScoutAnObject(std::int64_t objectId);
};
