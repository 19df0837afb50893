#include "base/army/ArmyBuffer.hpp"

#include "base/army/ArmyCommand.hpp"
#include "core/net/BufferExtension.hpp"

ArmyBuffer::ArmyBuffer() : AbstractBuffer(FAMILY) {}

void ArmyBuffer::GetArmy(Army::ARMY_TYPE armyType) {
    BufferExtension::Send(FAMILY, ARMY_COMMAND::GET_ARMY, armyType);
}
