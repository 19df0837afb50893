#include "communication/support/SupportBuffer.hpp"

SupportBuffer::SupportBuffer() : AbstractBuffer(FAMILY) {}
