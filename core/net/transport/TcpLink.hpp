#pragma once
// The threads of one TCP link and what they share. The steps, each on its own thread:
//   connect: resolve the host (unless it is an address), connect, then start the reader and the writer;
//   reader:  wait for bytes (at most the receive time-out), cut them into frames, decode each payload and
//            hand the results to the inbox in one push per read;
//   writer:  wait for queued payloads (polling every 10 ms), write all of them as frames in one gathered
//            write, or a heartbeat after more than the heartbeat interval without a write.
// Any failure records its error and closes the link; closing shuts the socket down, which wakes a blocked
// read or write, and the threads end on their own. The socket is released with the last thread.
#include "core/net/transport/LinkInbox.hpp"
#include "core/net/transport/TransportSettings.hpp"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class TcpLink : public std::enable_shared_from_this<TcpLink> {
public:
    TcpLink(TransportSettings settings, std::shared_ptr<LinkInbox> inbox);
    ~TcpLink();
    TcpLink(const TcpLink&) = delete;
    TcpLink& operator=(const TcpLink&) = delete;

    // Main thread: starts the connect thread.
    void Start(const std::string& host, int port);
    // Main thread: queues one payload; written once the writer runs. Dropped after the link's end.
    void Queue(std::string payload);
    // Any thread, more than once.
    void Close();
    bool IsClosed() const { return closed_.load(std::memory_order_acquire); }
    // Bytes queued and not yet handed to the socket.
    size_t QueuedBytes() const { return queuedBytes_.load(std::memory_order_acquire); }

private:
    void RunConnect(const std::string& host, int port);
    // A connected socket, or -1 after recording why not.
    int Connect(const std::string& host, int port);
    bool WaitConnected(int fd);
    void RunReader();
    void RunWriter();
    bool WriteBatch(std::vector<std::string>& batch);
    bool WriteAll(struct iovec* parts, size_t count);
    void Fail(std::string message, int errorNumber = 0);
    double Now() const;

    const TransportSettings settings_;
    const std::shared_ptr<LinkInbox> inbox_;

    std::mutex closeLock_;
    std::atomic<bool> closed_{false};
    int socket_ = -1;  // set under closeLock_ once connected; closed in the destructor

    std::mutex sendLock_;
    std::condition_variable sendReady_;
    std::vector<std::string> sendData_;
    std::atomic<size_t> queuedBytes_{0};
    double lastSend_ = 0.0;  // writer only after start
};
