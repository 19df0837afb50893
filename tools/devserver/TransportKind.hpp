/*
 * Tells the two transports apart and gives each a short name.
 */
#pragma once

namespace Dev {

enum class TransportKind { TCP = 0, WEBSOCKET = 1 };

inline const char* TransportName(TransportKind kind) {
    return kind == TransportKind::TCP ? "tcp" : "ws";
}

}  // namespace Dev
