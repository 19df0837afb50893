#pragma once
// Which transport a connection builds.
#include <boost/describe/enum.hpp>

#include <optional>
#include <string_view>

enum class CONNECTION_TYPE {
    IP_SOCKET = 0,   // IPSocketServerConnection: TCP frames
    WEB_SOCKET = 1,  // WebSocketServerConnection
};
BOOST_DESCRIBE_ENUM(CONNECTION_TYPE, IP_SOCKET, WEB_SOCKET)

// The client option's spelling: "tcp" or "ws"; none for anything else.
inline std::optional<CONNECTION_TYPE> ConnectionTypeFromOption(std::string_view option) {
    if (option == "tcp") {
        return CONNECTION_TYPE::IP_SOCKET;
    }
    if (option == "ws") {
        return CONNECTION_TYPE::WEB_SOCKET;
    }
    return std::nullopt;
}
