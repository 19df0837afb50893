/*
 * Holds the state of one WebSocket connection. Payloads and text messages share a queue, so they
 * leave in the order they were sent, each carrying its own text flag.
 */
#pragma once
// A client on the WebSocket link: one binary message per payload.
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <deque>

#include "tools/devserver/Session.hpp"

namespace Dev {

class WsSession final : public Session {
public:
    WsSession(SessionHost& host, uint64_t id, boost::asio::ip::tcp::socket socket);

    void Begin() override;
    void SendPayload(std::string payload) override { Queue({std::move(payload), false}); }
    void SendRawBytes(std::string) override {}
    void SendTextMessage(std::string text) override { Queue({std::move(text), true}); }
    void Close(bool graceful) override;

private:
    // The flag travels with the bytes because the stream's mode is chosen only when the message
    // reaches the front.
    struct Outgoing {
        std::string bytes;
        bool text = false;
    };

    void ReadNext();
    void Queue(Outgoing message);
    void WriteNext();
    void CloseHandshake();
    void Drop();

    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    boost::beast::flat_buffer readBuffer_;
    std::deque<Outgoing> writeQueue_;
    // True from the start of a write until its callback; it keeps writes from overlapping.
    bool writing_ = false;
    // Set by the first graceful Close(): no new messages, and the handshake follows the queued
    // ones.
    bool closing_ = false;
};

}  // namespace Dev
