#include "world/world/WarBuffer.hpp"

WarBuffer::WarBuffer() : AbstractBuffer(FAMILY) {}
