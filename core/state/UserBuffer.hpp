#pragma once
// The USER family's buffer: registers the family's server commands and sends its requests.
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"

class UserBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::USER;

    UserBuffer();
};
