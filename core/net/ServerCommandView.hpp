#pragma once
// The envelope of every message, both directions: {"commandFamily":1,"command":1023,"data":""}.
#include "core/net/CommandFamily.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

struct ServerCommandView {
    COMMAND_FAMILY commandFamily = COMMAND_FAMILY::LOGIN;
    std::int32_t command = 0;
    // The payload's own JSON text; empty when there is none.
    std::string data;
};
BOOST_DESCRIBE_STRUCT(ServerCommandView, (), (commandFamily, command, data))
