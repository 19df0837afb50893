#include "base/army/ArmyBuffer.hpp"

ArmyBuffer::ArmyBuffer() : AbstractBuffer(FAMILY) {}
