#pragma once
// The ARMY family's buffer: registers the family's server commands and sends its requests.
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"

#include "core/records/ArmyType.hpp"

class ArmyBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::ARMY;

    ArmyBuffer();

    static void GetArmy(Army::ARMY_TYPE armyType);
};
