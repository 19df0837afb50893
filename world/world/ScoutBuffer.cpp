#include "world/world/ScoutBuffer.hpp"

ScoutBuffer::ScoutBuffer() : AbstractBuffer(FAMILY) {}
