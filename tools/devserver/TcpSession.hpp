/*
 * Holds the state of one framed TCP connection: the socket, its two timers, the frame reader and
 * the write queue. Incoming bytes land in readBuffer_ and reach the session through the reader's
 * sink callbacks, while outgoing bytes wait in writeQueue_.
 */
#pragma once
// A client on the framed TCP link: reads frames, answers heartbeats with its own when idle and drops
// a client that has gone silent.
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <array>
#include <deque>

#include "core/net/wire/FrameReader.hpp"
#include "tools/devserver/Session.hpp"

namespace Dev {

class TcpSession final : public Session, private Wire::FrameReader::Sink {
public:
    TcpSession(SessionHost& host, uint64_t id, boost::asio::ip::tcp::socket socket);

    void Begin() override;
    void SendPayload(std::string payload) override;
    void SendRawBytes(std::string bytes) override;
    void SendTextMessage(std::string) override {}
    void Close(bool graceful) override;

private:
    using Clock = std::chrono::steady_clock;

    void ReadNext();
    void OnPayload(std::string_view payload) override { HandlePayload(payload); }
    // No direct reply is sent; the read that carried the heartbeat has already refreshed
    // lastRead_.
    void OnHeartbeat() override { ++heartbeatsReceived_; }
    void Queue(std::string bytes);
    void WriteNext();
    void WaitHeartbeat();
    void WaitSilence();

    boost::asio::ip::tcp::socket socket_;
    boost::asio::steady_timer heartbeatTimer_;
    boost::asio::steady_timer silenceTimer_;
    Wire::FrameReader reader_;
    std::array<char, 64 * 1024> readBuffer_{};
    // While writing_ is true the front entry belongs to the running write and must not be moved or
    // removed.
    std::deque<std::string> writeQueue_;
    bool writing_ = false;
    bool closeWhenWritten_ = false;
    // Moves only when a whole queued entry has been written successfully.
    Clock::time_point lastWrite_;
    Clock::time_point lastRead_;
    uint64_t heartbeatsReceived_ = 0;
};

}  // namespace Dev
