#pragma once
// The CHAT family's buffer: registers the family's server commands and sends its requests.
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"

class ChatBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::CHAT;

    ChatBuffer();
};
