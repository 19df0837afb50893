#pragma once
// The WebSocket client of one link, on Boost.Beast, with its I/O on a thread of its own. The steps, all on
// that thread: resolve, connect, handshake (the link is open), then read binary messages until the
// link ends; writes go out one at a time in the order they were sent. Everything the main thread must hear
// of (messages, errors, opening, end) goes to the inbox; nothing here touches the bus.
#include "core/net/transport/LinkInbox.hpp"
#include "core/net/transport/TransportSettings.hpp"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

class WebSocketSession {
public:
    enum class State { CONNECTING = 0, OPEN = 1, CLOSING = 2, CLOSED = 3 };

    WebSocketSession(TransportSettings settings, std::shared_ptr<LinkInbox> inbox);
    ~WebSocketSession();
    WebSocketSession(const WebSocketSession&) = delete;
    WebSocketSession& operator=(const WebSocketSession&) = delete;

    // Starts the I/O thread for the address "ws://host:port" (path "/" when it names none). A link that
    // cannot start reports its error and its end.
    void Open(const std::string& address);
    // One binary message if the link is open; dropped in any other state.
    void Send(std::string bytes);
    // The close handshake when open; otherwise the attempt is abandoned. Any thread, more than once.
    void Close();
    State state() const;

    struct Io;

private:
    std::shared_ptr<LinkInbox> inbox_;
    std::shared_ptr<Io> io_;
    std::mutex lifecycle_;
    bool opened_ = false;
    bool closeAsked_ = false;
};
