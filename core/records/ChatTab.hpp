#pragma once
// The chat rooms: the global one and the room of the player's province.
#include <boost/describe/enum.hpp>

namespace Chat {

enum class CHAT_TAB {
    NONE = -1,
    GLOBAL = 0,
    PROV = 1,
};
BOOST_DESCRIBE_ENUM(CHAT_TAB, NONE, GLOBAL, PROV)

}  // namespace Chat
