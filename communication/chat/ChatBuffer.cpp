#include "communication/chat/ChatBuffer.hpp"

ChatBuffer::ChatBuffer() : AbstractBuffer(FAMILY) {}
