#include "progression/bonus/BonusBuffer.hpp"

BonusBuffer::BonusBuffer() : AbstractBuffer(FAMILY) {}
