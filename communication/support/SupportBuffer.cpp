#include "communication/support/SupportBuffer.hpp"

#include "communication/support/SupportCommand.hpp"
#include "core/net/BufferExtension.hpp"

SupportBuffer::SupportBuffer() : AbstractBuffer(FAMILY) {}

void SupportBuffer::GetNews() {
    BufferExtension::Send(FAMILY, SUPPORT_COMMAND::GET_NEWS);
}

void SupportBuffer::OpenSupport() {
    BufferExtension::Send(FAMILY, SUPPORT_COMMAND::GET_BUGREPORT);
}
