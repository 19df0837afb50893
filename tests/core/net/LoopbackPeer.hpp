/*
 * Listens on a loopback port in the constructor and hands one client to a background thread, which
 * accepts it and may then collect its bytes until the stream ends. That thread sets the client's
 * descriptor, the received bytes and the end flag under the mutex and signals the condition
 * variable, on which the Wait methods block with a time limit. Writing and closing happen on the
 * caller's thread and first wait for the client. The destructor wakes the thread and joins it
 * before closing the descriptors.
 */
#pragma once
// The server's end of one raw TCP link on 127.0.0.1, for transport tests: accepts one client, optionally
// reads everything it sends on a thread of its own, and writes or closes when told (from the test thread).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

class LoopbackPeer {
public:
    // With OFF the client's bytes pile up in the socket buffers until its writes block.
    enum class Reading { ON, OFF };

    explicit LoopbackPeer(Reading reading = Reading::ON) : reading_(reading) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 4);
        // The address was bound with port 0, so the system chose a free port, and this call reads
        // back which one.
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last because Run uses the listening socket straight away.
        thread_ = std::thread([this] { Run(); });
    }

    ~LoopbackPeer() {
        // The flag ends the polling loop, and the shutdown below wakes a thread blocked in recv.
        // The descriptors are closed only after the join, so their numbers cannot be reused while
        // the thread still works with them.
        stop_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        {
            std::lock_guard lock(mutex_);
            if (client_ >= 0) {
                ::shutdown(client_, SHUT_RDWR);
            }
        }
        thread_.join();
        ::close(listener_);
        if (client_ >= 0) {
            ::close(client_);
        }
    }

    int port() const { return port_; }

    // A port on which nothing listens (bound once, then released).
    static int UnusedPort() {
        // The socket is bound but never listens, so a later connection attempt to its port is
        // refused.
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(probe);
        return ntohs(address.sin_port);
    }

    bool WaitForClient(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return client_ >= 0; });
    }

    // Everything received so far.
    std::string Received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    bool WaitForBytes(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        // Counts from the start of the link, not from the previous call. To wait for three more
        // bytes after a message, a test asks for the message's size plus 3.
        return changed_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
    }
    // The client closed its end.
    bool WaitForEnd(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        std::unique_lock lock(mutex_);
        // The flag is set by the reading loop, so with Reading::OFF this waits out its timeout and
        // returns false.
        return changed_.wait_for(lock, timeout, [&] { return ended_; });
    }

    // One write per call, sent at once (no coalescing on this side).
    void Write(std::string_view bytes) {
        WaitForClient();
        size_t done = 0;
        while (done < bytes.size()) {
            // send may take just part of the data, hence the loop. MSG_NOSIGNAL turns a write to a
            // closed link into an error, where a SIGPIPE would otherwise end the test program.
            const ssize_t n = ::send(client_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) {
                return;
            }
            done += static_cast<size_t>(n);
        }
    }
    // Closes the server's end (the client sees the end of the stream).
    void CloseClient() {
        // Shutting down instead of closing keeps the descriptor valid for the reading thread; the
        // destructor closes it later.
        WaitForClient();
        ::shutdown(client_, SHUT_RDWR);
    }

private:
    void Run() {
        pollfd waiting{listener_, POLLIN, 0};
        // poll returns 0 when its 50 ms pass without a client, so the stop flag is looked at again
        // at least that often. A connection or an error ends the loop.
        while (!stop_ && ::poll(&waiting, 1, 50) == 0) {
        }
        if (stop_) {
            return;
        }
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            return;
        }
        const int one = 1;
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        {
            std::lock_guard lock(mutex_);
            client_ = client;
        }
        changed_.notify_all();
        // The thread ends but the descriptor stays open, so the link remains up with nobody
        // reading.
        if (reading_ == Reading::OFF) {
            return;
        }
        char buffer[64 * 1024];
        while (true) {
            // Blocks before the lock is taken; holding the mutex here would lock out Received and
            // the Wait methods for as long as the client is silent.
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            std::lock_guard lock(mutex_);
            if (n <= 0) {
                ended_ = true;
                changed_.notify_all();
                return;
            }
            received_.append(buffer, static_cast<size_t>(n));
            changed_.notify_all();
        }
    }

    const Reading reading_;
    int listener_ = -1;
    int port_ = 0;
    int client_ = -1;
    std::atomic<bool> stop_{false};
    bool ended_ = false;
    std::string received_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
};
