#include "base/science/ScienceBuffer.hpp"

ScienceBuffer::ScienceBuffer() : AbstractBuffer(FAMILY) {}
