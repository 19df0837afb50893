#pragma once
// The SUPPORT family's buffer: registers the family's server commands and sends its requests.
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"

class SupportBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::SUPPORT;

    SupportBuffer();

    static void GetNews();
    static void OpenSupport();
};
