/*
 * Passes the family to the base class and registers nothing.
 */
#include "core/net/ItemBuffer.hpp"

ItemBuffer::ItemBuffer() : AbstractBuffer(FAMILY) {}
