/*
 * Passes the transport calls on to a WebSocketSession that shares this transport's inbox and
 * settings, and allows one CreateConnection per object.
 */
#include "core/net/transport/WebSocketServerConnection.hpp"

#include "engine/log/Log.hpp"

#include <fmt/format.h>

#include <utility>

// The base is built first: the session needs its inbox, and its settings too, since the parameter
// has been moved from.
WebSocketServerConnection::WebSocketServerConnection(TransportSettings settings)
    : AbstractServerConnection(std::move(settings)),
      webSocket(std::make_shared<WebSocketSession>(this->settings(), inbox())) {}

WebSocketServerConnection::~WebSocketServerConnection() {
    Detach();
    webSocket->Close();
}

std::string WebSocketServerConnection::Address(const std::string& ip, int port) {
    return fmt::format(fmt::runtime(IP_FORMAT), ip, port);
}

void WebSocketServerConnection::CreateConnection(const std::string& ip, int port) {
    if (started_) {
        engine::Log::Error(
            "WebSocketServerConnection: CreateConnection called twice; a new link needs a new transport");
        return;
    }
    started_ = true;
    BeginDelivery();
    webSocket->Open(Address(ip, port));
}

void WebSocketServerConnection::Close() {
    webSocket->Close();
}

void WebSocketServerConnection::SendBytes(std::string bytes) {
    webSocket->Send(std::move(bytes));
}
