#include "world/world/WorldBuffer.hpp"

WorldBuffer::WorldBuffer() : AbstractBuffer(FAMILY) {}
