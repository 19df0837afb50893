#include "base/hero/HeroBuffer.hpp"

HeroBuffer::HeroBuffer() : AbstractBuffer(FAMILY) {}
