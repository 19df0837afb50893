#pragma once
// The ITEM family has no commands: anything the server sends under it is an unregistered command.
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"

class ItemBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::ITEM;

    ItemBuffer();
};
