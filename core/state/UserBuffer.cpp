#include "core/state/UserBuffer.hpp"

UserBuffer::UserBuffer() : AbstractBuffer(FAMILY) {}
