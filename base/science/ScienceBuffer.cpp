#include "base/science/ScienceBuffer.hpp"

#include "core/net/BufferExtension.hpp"

ScienceBuffer::ScienceBuffer() : AbstractBuffer(FAMILY) {}

void ScienceBuffer::GetScienceInfo(Science::SCIENCE_TYPE tabType) {
    BufferExtension::Send(FAMILY, SCIENCE_COMMAND::GET_SCIENCE_INFO, tabType);
}
