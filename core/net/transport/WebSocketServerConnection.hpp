#pragma once
// The WebSocket transport: one binary message per payload at "ws://{host}:{port}". Its client runs its I/O
// on a thread of its own; its four handlers (message, error, closed, opened) run in the frame loop through
// the delivery task. A link that fails, also while opening, reports CONNECTION_ERROR and then one
// CONNECTION_CLOSED.
#include "core/net/transport/AbstractServerConnection.hpp"
#include "core/net/transport/WebSocketSession.hpp"

#include <memory>
#include <string>
#include <string_view>

class WebSocketServerConnection final : public AbstractServerConnection {
public:
    static constexpr std::string_view IP_FORMAT = "ws://{0}:{1}";

    explicit WebSocketServerConnection(TransportSettings settings = {});
    ~WebSocketServerConnection() override;

    void CreateConnection(const std::string& ip, int port) override;
    // Asks the client to close (the close handshake when the link is open).
    void Close() override;
    // Sent if the link is open; dropped without a report otherwise.
    void SendBytes(std::string bytes) override;
    std::string TypeName() const override { return "WebSocketServerConnection"; }

    // The host put at {0} of IP_FORMAT and the decimal port at {1}.
    static std::string Address(const std::string& ip, int port);
    WebSocketSession::State state() const { return webSocket->state(); }

private:
    std::shared_ptr<WebSocketSession> webSocket;
    bool started_ = false;
};
