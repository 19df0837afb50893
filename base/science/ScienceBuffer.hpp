#pragma once
// The SCIENCE family's buffer: registers the family's server commands and sends its requests.
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"

#include "base/science/ScienceCommand.hpp"

class ScienceBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::SCIENCE;

    ScienceBuffer();

    static void GetScienceInfo(Science::SCIENCE_TYPE tabType);
};
