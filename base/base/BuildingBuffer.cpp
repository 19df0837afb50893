#include "base/base/BuildingBuffer.hpp"

BuildingBuffer::BuildingBuffer() : AbstractBuffer(FAMILY) {}
