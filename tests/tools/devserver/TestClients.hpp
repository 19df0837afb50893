/*
 * Lets a test talk to the server over framed TCP, WebSocket or plain HTTP from a single thread.
 * TestClient turns texts and envelopes into payloads and back, and its two subclasses carry the
 * payloads. Connect has to come before any sending or reading. Received payloads wait in a queue
 * until ReadPayload takes them, so waiting for something else first loses none. HttpRequest stands
 * apart and opens a socket of its own for each call.
 */
#pragma once
// Minimal blocking clients for the development server's links. Every wait has a time-out: each read
// runs the client's own io_context for at most that long and cancels what is still pending.
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/net/wire/FrameCodec.hpp"
#include "core/net/wire/FrameReader.hpp"
#include "core/net/wire/PayloadCodec.hpp"
#include "tools/devserver/Envelope.hpp"
#include "tools/devserver/TransportKind.hpp"

namespace DevTest {

using namespace std::chrono_literals;
namespace asio = boost::asio;
using asio::ip::tcp;

constexpr auto kWait = 3000ms;  // generous: only reached when something is broken

// Starts one operation, runs until it completes or `timeout` passes; false on time-out (the
// operation is cancelled through `cancel` and allowed to finish first).
template <class Start, class Cancel>
bool RunFor(asio::io_context& io, std::chrono::milliseconds timeout, Start start, Cancel cancel) {
    bool done = false;
    // An io_context that has run out of work stays stopped, and run_for would return at once
    // without this.
    io.restart();
    // The handler refers to done and to locals of the caller, so it must not be left pending when
    // this function returns.
    start([&done] { done = true; });
    // Returns early when the operation completes, since no work is left then.
    io.run_for(timeout);
    if (!done) {
        cancel();
        io.restart();
        // Runs without a time limit until the cancelled operation's handler has been called, so
        // cancel has to end everything that is pending.
        io.run();
    }
    return done;
}

class TestClient {
public:
    virtual ~TestClient() = default;
    virtual bool Connect(uint16_t port) = 0;
    virtual void SendPayload(const std::string& payload) = 0;
    // The next payload; heartbeats are counted and skipped. None on time-out or when the link ended.
    virtual std::optional<std::string> ReadPayload(std::chrono::milliseconds timeout = kWait) = 0;
    // True once the server has ended the link (payloads still arriving are kept for ReadPayload).
    virtual bool WaitClosed(std::chrono::milliseconds timeout = kWait) = 0;

    // Applies the payload coding first. SendPayload takes bytes as they are, which lets a test
    // send a payload that doesn't decode.
    void SendText(const std::string& text) { SendPayload(Wire::PayloadCodec::Encode(text)); }
    void SendEnvelope(const Dev::Envelope& envelope) { SendText(envelope.ToJson()); }
    // None can mean that no payload came or that one came and couldn't be decoded; in the second
    // case it has already left the queue. Use ReadPayload to tell the two apart.
    std::optional<Dev::Envelope> ReadEnvelope(std::chrono::milliseconds timeout = kWait) {
        const auto payload = ReadPayload(timeout);
        if (!payload) {
            return std::nullopt;
        }
        const auto text = Wire::PayloadCodec::Decode(*payload);
        return text ? Dev::Envelope::FromJson(*text) : std::nullopt;
    }

    // Of the two clients here, only the TCP one adds to this.
    size_t heartbeats = 0;
};

// Serves as the Sink for its own reader_: ReadSome feeds in the bytes, and payloads and heartbeats
// come back through the two overrides. The private base keeps that interface away from the tests.
class TestTcpClient final : public TestClient, private Wire::FrameReader::Sink {
public:
    bool Connect(uint16_t port) override {
        boost::system::error_code ec;
        socket_.connect({asio::ip::address_v4::loopback(), port}, ec);
        socket_.set_option(tcp::no_delay(true), ec);
        return !ec;
    }
    void SendPayload(const std::string& payload) override {
        SendRaw(Wire::FrameCodec::EncodeFrame(payload).value());
    }
    // Adds no framing, so a test can send part of a frame or a malformed one. The write blocks
    // until all bytes are handed over and throws on failure.
    void SendRaw(const std::string& bytes) { asio::write(socket_, asio::buffer(bytes)); }

    std::optional<std::string> ReadPayload(std::chrono::milliseconds timeout = kWait) override {
        // Fixed once, because one payload may take several reads; each read gets only the time
        // that is left.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        // A payload already queued is returned without touching the socket, and a read that
        // brought only heartbeats goes round again.
        while (payloads_.empty() && !closed_ && ReadSome(deadline)) {
        }
        return Pop();
    }
    // Waits for the next heartbeat from the server.
    bool WaitHeartbeat(std::chrono::milliseconds timeout = kWait) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        // Only heartbeats read after this point count. One read may bring several, hence the
        // comparison with > below.
        const size_t before = heartbeats;
        while (heartbeats == before && !closed_ && ReadSome(deadline)) {
        }
        return heartbeats > before;
    }
    bool WaitClosed(std::chrono::milliseconds timeout = kWait) override {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        // The end of a connection shows only in the result of a read, so this keeps reading and
        // OnPayload queues what arrives.
        while (!closed_ && ReadSome(deadline)) {
        }
        return closed_;
    }

private:
    // Makes a copy, as buffer_ is overwritten by the next read.
    void OnPayload(std::string_view payload) override { payloads_.emplace_back(payload); }
    void OnHeartbeat() override { ++heartbeats; }

    bool ReadSome(std::chrono::steady_clock::time_point deadline) {
        // The cast drops fractions, so less than a millisecond left counts as no time.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        boost::system::error_code result;
        size_t size = 0;
        const bool done = RunFor(
            io_, left,
            [&](auto finish) {
                // Completes with whatever has arrived, up to the size of buffer_. The references
                // to result and size stay valid because RunFor doesn't return before the handler
                // has run.
                socket_.async_read_some(asio::buffer(buffer_),
                                        [&, finish](boost::system::error_code ec, size_t n) {
                                            result = ec;
                                            size = n;
                                            finish();
                                        });
            },
            [&] { socket_.cancel(); });
        if (!done) {
            return false;
        }
        if (result) {
            closed_ = true;
            return false;
        }
        // A chunk may hold several frames or end in the middle of one, which is why the reader is
        // a member and not created for each read.
        reader_.Feed(std::string_view(buffer_.data(), size), *this);
        return true;
    }
    std::optional<std::string> Pop() {
        if (payloads_.empty()) {
            return std::nullopt;
        }
        auto payload = std::move(payloads_.front());
        payloads_.pop_front();
        return payload;
    }

    // Must be declared before socket_, which is built on it and has to be destroyed first.
    asio::io_context io_;
    tcp::socket socket_{io_};
    Wire::FrameReader reader_;
    std::array<char, 65536> buffer_{};
    std::deque<std::string> payloads_;
    bool closed_ = false;
};

// Needs no frame reader, because one binary message is one payload. Text messages are kept apart
// and never satisfy ReadPayload.
class TestWsClient final : public TestClient {
public:
    bool Connect(uint16_t port) override {
        boost::system::error_code ec;
        ws_.next_layer().connect({asio::ip::address_v4::loopback(), port}, ec);
        // Tested before set_option, which would overwrite the result of the connect.
        if (ec) {
            return false;
        }
        ws_.next_layer().set_option(tcp::no_delay(true), ec);
        const bool done = RunFor(
            io_, kWait,
            [&](auto finish) {
                ws_.async_handshake("127.0.0.1:" + std::to_string(port), "/",
                                    [&, finish](boost::system::error_code e) {
                                        ec = e;
                                        finish();
                                    });
            },
            [&] { ws_.next_layer().cancel(); });
        ws_.binary(true);
        return done && !ec;
    }
    void SendPayload(const std::string& payload) override {
        ws_.binary(true);
        ws_.write(asio::buffer(payload));
    }
    // Switches to text for this one message and then back to binary.
    void SendTextMessage(const std::string& text) {
        ws_.text(true);
        ws_.write(asio::buffer(text));
        ws_.binary(true);
    }

    std::optional<std::string> ReadPayload(std::chrono::milliseconds timeout = kWait) override {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        // A text message leaves payloads_ empty, so the loop reads on within the same deadline.
        while (payloads_.empty() && !closed_ && ReadOne(deadline)) {
        }
        if (payloads_.empty()) {
            return std::nullopt;
        }
        auto payload = std::move(payloads_.front());
        payloads_.pop_front();
        return payload;
    }
    bool WaitClosed(std::chrono::milliseconds timeout = kWait) override {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!closed_ && ReadOne(deadline)) {
        }
        return closed_;
    }

    // Filled only while ReadPayload or WaitClosed is reading, in order of arrival.
    std::vector<std::string> textMessages;

private:
    bool ReadOne(std::chrono::steady_clock::time_point deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        boost::system::error_code result;
        const bool done = RunFor(
            io_, left,
            [&](auto finish) {
                // Unlike the TCP read, this completes with a whole message, however many pieces it
                // came in.
                ws_.async_read(buffer_, [&, finish](boost::system::error_code ec, size_t) {
                    result = ec;
                    finish();
                });
            },
            [&] { ws_.next_layer().cancel(); });
        if (!done) {
            return false;
        }
        if (result) {
            closed_ = true;
            return false;
        }
        auto message = boost::beast::buffers_to_string(buffer_.data());
        // The next read appends to the buffer, so without this its message would begin with the
        // old bytes.
        buffer_.consume(buffer_.size());
        // Refers to the message just read, so it has to be asked before another read.
        if (ws_.got_text()) {
            textMessages.push_back(std::move(message));
        } else {
            payloads_.push_back(std::move(message));
        }
        return true;
    }

    // Comes before ws_ for the same reason as in the TCP client.
    asio::io_context io_;
    boost::beast::websocket::stream<tcp::socket> ws_{io_};
    boost::beast::flat_buffer buffer_;
    std::deque<std::string> payloads_;
    bool closed_ = false;
};

// One request over a fresh connection, read until the server closes it. Raw, so the target goes out
// exactly as written ("/../x" is not tidied up on the way).
struct HttpReply {
    // Stays 0 when the response is too short or doesn't begin with "HTTP/1.1 ".
    int status = 0;
    std::string body;
};

inline HttpReply HttpRequest(uint16_t port, const std::string& method, const std::string& target) {
    asio::io_context io;
    tcp::socket socket(io);
    socket.connect({asio::ip::address_v4::loopback(), port});
    // Asks the server to close, because the read below ends at the end of the stream and not at a
    // content length.
    const std::string request =
        method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    asio::write(socket, asio::buffer(request));
    std::string response;
    RunFor(
        io, kWait,
        [&](auto finish) {
            asio::async_read(socket, asio::dynamic_buffer(response),
                             [finish](boost::system::error_code, size_t) { finish(); });
        },
        [&] { socket.cancel(); });
    HttpReply reply;
    // In "HTTP/1.1 404 Not Found" the code takes positions 9 to 11, so at least 12 characters are
    // needed and the status becomes 404.
    if (response.rfind("HTTP/1.1 ", 0) == 0 && response.size() >= 12) {
        reply.status = std::stoi(response.substr(9, 3));
    }
    const auto bodyStart = response.find("\r\n\r\n");
    if (bodyStart != std::string::npos) {
        // Skips the four characters of the blank line and keeps the rest as received; no transfer
        // coding is undone.
        reply.body = response.substr(bodyStart + 4);
    }
    return reply;
}

}  // namespace DevTest
