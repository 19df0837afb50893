/*
 * Runs one TCP link on detached threads, each holding a shared pointer to the link. The connect
 * thread publishes socket_ and starts the reader and the writer; received frames go to the inbox,
 * and queued payloads pass through sendData_ to the writer. Failures go through Fail, which
 * records the error before it calls Close, because the inbox refuses events after the end.
 * closeLock_ guards the hand-over between connecting and closing, sendLock_ the send queue.
 */
#include "core/net/transport/TcpLink.hpp"

#include "core/net/transport/AbstractServerConnection.hpp"
#include "core/net/transport/LinkThreads.hpp"
#include "core/net/wire/FrameCodec.hpp"
#include "core/net/wire/FrameReader.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <string_view>
#include <system_error>
#include <utility>

namespace {

constexpr size_t kReadChunk = 64 * 1024;
// Longest single wait of the reader and the connect step, so a clock other than the system's is honoured.
constexpr int kPollSliceMs = 100;
constexpr auto kWriterPoll = std::chrono::milliseconds(10);

int WaitMs(double remainingSeconds) {
    const double ms = std::ceil(remainingSeconds * 1000.0);
    return static_cast<int>(std::clamp(ms, 1.0, static_cast<double>(kPollSliceMs)));
}

std::error_code SystemError(int errorNumber) {
    return errorNumber == 0 ? std::error_code() : std::error_code(errorNumber, std::system_category());
}

// A numeric IPv4 or IPv6 address, or the first address the name resolves to; empty with `error` set when
// there is none.
bool ResolveAddress(const std::string& host, int port, sockaddr_storage& address, socklen_t& length,
                    std::string& error) {
    std::memset(&address, 0, sizeof address);
    const auto portBytes = htons(static_cast<uint16_t>(port));
    auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
    // Numeric addresses are tried first, IPv4 and then IPv6, so they never cost a name lookup.
    // Both views point into the same storage, and only the one that matches is completed.
    if (inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = portBytes;
        length = sizeof(sockaddr_in);
        return true;
    }
    if (inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = portBytes;
        length = sizeof(sockaddr_in6);
        return true;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* answer = nullptr;
    const int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &answer);
    // The length check keeps the copy below inside `address`. An answer can be present even when
    // it is refused, hence the separate release.
    if (rc != 0 || answer == nullptr || answer->ai_addrlen > sizeof address) {
        error =
            fmt::format("No address for host '{}': {}", host, rc != 0 ? ::gai_strerror(rc) : "empty answer");
        if (answer != nullptr) {
            ::freeaddrinfo(answer);
        }
        return false;
    }
    std::memcpy(&address, answer->ai_addr, answer->ai_addrlen);
    length = answer->ai_addrlen;
    ::freeaddrinfo(answer);
    // The lookup was made without a service name, so the answer carries no usable port and it is
    // filled in here.
    if (address.ss_family == AF_INET) {
        v4->sin_port = portBytes;
    } else {
        v6->sin6_port = portBytes;
    }
    return true;
}

}  // namespace

TcpLink::TcpLink(TransportSettings settings, std::shared_ptr<LinkInbox> inbox)
    : settings_(std::move(settings)), inbox_(std::move(inbox)) {
    // The heartbeat interval counts from construction, so if connecting takes longer than that,
    // the writer sends a heartbeat soon after it starts.
    lastSend_ = Now();
}

TcpLink::~TcpLink() {
    // Each thread's lambda owns a reference to the link, so no thread can still be using the
    // descriptor here. It is negative when no connection was made.
    if (socket_ >= 0) {
        ::close(socket_);
    }
}

double TcpLink::Now() const {
    return settings_.clock ? settings_.clock->Now() : engine::SystemClock().Now();
}

void TcpLink::Start(const std::string& host, int port) {
    try {
        // The link must already be owned by a shared_ptr. Host and port are copied, as the
        // caller's string may be gone before the thread reads it.
        LinkThreads::Start([self = shared_from_this(), host, port] { self->RunConnect(host, port); });
    } catch (const std::system_error& e) {
        Fail(std::string("Cannot start the connect thread: ") + e.what());
    }
}

void TcpLink::Queue(std::string payload) {
    if (IsClosed()) {
        return;
    }
    {
        std::lock_guard lock(sendLock_);
        // Added before the payload becomes visible to the writer, so the writer's subtraction
        // cannot come first and wrap the counter below zero. The size is also read before the move
        // empties the string.
        queuedBytes_.fetch_add(payload.size(), std::memory_order_acq_rel);
        sendData_.push_back(std::move(payload));
    }
    sendReady_.notify_one();
}

void TcpLink::Close() {
    int socket = -1;
    {
        std::lock_guard lock(closeLock_);
        if (closed_.load(std::memory_order_relaxed)) {
            return;
        }
        closed_.store(true, std::memory_order_release);
        // Still -1 while connecting; RunConnect then finds closed_ set and closes its own socket.
        socket = socket_;
    }
    // Wakes the reader and a writer blocked on a full socket; the descriptor itself stays valid until the
    // last thread is gone, so it can never be reused under them.
    if (socket >= 0 && ::shutdown(socket, SHUT_RDWR) != 0 && errno != ENOTCONN) {
        inbox_->PushError({"Cannot shut the socket down", SystemError(errno)});
    }
    { std::lock_guard lock(sendLock_); }
    sendReady_.notify_all();
    inbox_->PushClosed();
}

void TcpLink::Fail(std::string message, int errorNumber) {
    if (IsClosed()) {
        return;  // a consequence of closing, not news
    }
    inbox_->PushError({std::move(message), SystemError(errorNumber)});
    Close();
}

// ---- connect thread

void TcpLink::RunConnect(const std::string& host, int port) {
    const int socket = Connect(host, port);
    if (socket < 0) {
        Close();
        return;
    }
    std::string failure;
    {
        // Held until both threads are started, so Close() comes either before, and no thread
        // starts, or after, and it finds socket_ to shut down.
        std::lock_guard lock(closeLock_);
        if (closed_.load(std::memory_order_relaxed)) {
            ::close(socket);  // closed while connecting: no reader, no writer
            return;
        }
        socket_ = socket;
        try {
            LinkThreads::Start([self = shared_from_this()] { self->RunReader(); });
            LinkThreads::Start([self = shared_from_this()] { self->RunWriter(); });
        } catch (const std::system_error& e) {
            failure = std::string("Cannot start the link's threads: ") + e.what();
        }
    }
    // Reported only after closeLock_ is released, because Fail calls Close, which takes the same
    // lock. If just the writer failed to start, the shutdown ends the reader.
    if (!failure.empty()) {
        Fail(std::move(failure));
    }
}

int TcpLink::Connect(const std::string& host, int port) {
    // Checked before the cast to 16 bits, which would turn 65536 into 0.
    if (port < 0 || port > 65535) {
        Fail(fmt::format("Invalid port {}", port));
        return -1;
    }
    sockaddr_storage address{};
    socklen_t length = 0;
    std::string error;
    if (!ResolveAddress(host, port, address, length, error)) {
        Fail(std::move(error));
        return -1;
    }
    // The lookup may have taken long; a link closed meanwhile needs no socket and no error.
    if (IsClosed()) {
        return -1;
    }
    // Non-blocking, so connect returns at once with EINPROGRESS and the wait can be bounded and
    // given up.
    const int socket = ::socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_TCP);
    if (socket < 0) {
        Fail("Cannot create a socket", errno);
        return -1;
    }
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), length) != 0 && errno != EINPROGRESS) {
        // Saved first, because close may overwrite errno.
        const int e = errno;
        ::close(socket);
        Fail(fmt::format("Cannot connect to {}:{}", host, port), e);
        return -1;
    }
    if (!WaitConnected(socket)) {
        const int e = errno;
        ::close(socket);
        Fail(fmt::format("Cannot connect to {}:{}", host, port), e);
        return -1;
    }
    // Blocking from here on: the reader polls before each read, and Close() wakes a blocked write.
    const int flags = ::fcntl(socket, F_GETFL);
    ::fcntl(socket, F_SETFL, flags & ~O_NONBLOCK);
    // Small frames such as heartbeats go out at once instead of being held back to be joined with
    // later data.
    const int one = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return socket;
}

// False with errno set when the connect failed (0 when Close() ended it).
bool TcpLink::WaitConnected(int socket) {
    const double deadline = Now() + settings_.receiveTimeoutMs / 1000.0;
    while (true) {
        // Close() cannot wake this wait, since socket_ is not set yet. The closed flag is looked
        // at again after each slice, so within about 100 ms.
        if (IsClosed()) {
            errno = 0;
            return false;
        }
        const double remaining = deadline - Now();
        if (remaining <= 0) {
            errno = ETIMEDOUT;
            return false;
        }
        pollfd waiting{socket, POLLOUT, 0};
        const int ready = ::poll(&waiting, 1, WaitMs(remaining));
        if (ready < 0 && errno != EINTR) {
            return false;
        }
        if (ready <= 0) {
            continue;
        }
        // The socket also becomes writable when the connect fails; SO_ERROR tells the two apart.
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) != 0) {
            return false;
        }
        errno = error;
        return error == 0;
    }
}

// ---- reader thread

void TcpLink::RunReader() {
    std::string chunk(kReadChunk, '\0');
    Wire::FrameReader frames;
    std::vector<LinkEvent> received;
    const double timeout = settings_.receiveTimeoutMs / 1000.0;
    double lastReceive = Now();
    while (!IsClosed()) {
        const double remaining = timeout - (Now() - lastReceive);
        if (remaining <= 0) {
            Fail(fmt::format("Receive timed out after {} ms", settings_.receiveTimeoutMs), ETIMEDOUT);
            return;
        }
        pollfd waiting{socket_, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, WaitMs(remaining));
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("Cannot wait for data", errno);
            return;
        }
        if (ready == 0) {
            continue;
        }
        const ssize_t count = ::recv(socket_, chunk.data(), chunk.size(), 0);
        if (count <= 0) {
            if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
                continue;
            }
            // Zero means the peer ended the stream, which sets no errno. After our own Close()
            // this is reached too, and Fail then stays silent.
            const int e = count < 0 ? errno : 0;
            std::string message = "Receive (arr)<=0";
            if (frames.HasPartialFrame()) {
                message += fmt::format(" (the link ended inside a frame, {} bytes of it had arrived)",
                                       frames.BufferedBytes());
            }
            Fail(std::move(message), e);
            return;
        }
        // Any bytes restart the time-out, even part of a frame.
        lastReceive = Now();
        frames.Feed(
            std::string_view(chunk.data(), static_cast<size_t>(count)),
            [&](std::string_view payload) {
                received.push_back(AbstractServerConnection::Received(payload, inbox_->TakeSpare()));
            },
            [] {});
        if (!received.empty()) {
            inbox_->PushAll(received);
        }
    }
}

// ---- writer thread

void TcpLink::RunWriter() {
    std::vector<std::string> batch;
    const double interval = settings_.heartbeatIntervalMs / 1000.0;
    while (true) {
        {
            std::unique_lock lock(sendLock_);
            sendReady_.wait_for(lock, kWriterPoll, [&] { return IsClosed() || !sendData_.empty(); });
            if (IsClosed()) {
                return;
            }
            // The batch is empty here, so the queue gets back an empty vector with its capacity,
            // and the write runs without holding up Queue.
            batch.swap(sendData_);
        }
        // a write counts from when it begins, so a slow peer cannot make the next heartbeat late
        const double now = Now();
        if (batch.empty()) {
            if (now - lastSend_ > interval) {
                unsigned char heartbeat[Wire::FrameCodec::kHeaderSize] = {0, 0, 0};
                iovec part{heartbeat, sizeof heartbeat};
                if (!WriteAll(&part, 1)) {
                    return;
                }
                lastSend_ = now;
            }
            continue;
        }
        if (!WriteBatch(batch)) {
            return;
        }
        lastSend_ = now;
        batch.clear();
    }
}

bool TcpLink::WriteBatch(std::vector<std::string>& batch) {
    // headers must not move once the parts point at them
    std::vector<Wire::FrameCodec::Header> headers;
    headers.reserve(batch.size());
    std::vector<iovec> parts;
    parts.reserve(batch.size() * 2);
    size_t bytes = 0;
    for (std::string& payload : batch) {
        // sizes were checked when the payload was queued
        headers.push_back(
            Wire::FrameCodec::EncodeHeader(payload.size()).value_or(Wire::FrameCodec::Header{}));
        parts.push_back({headers.back().data(), headers.back().size()});
        if (!payload.empty()) {
            parts.push_back({payload.data(), payload.size()});
        }
        bytes += payload.size();
    }
    const bool written = WriteAll(parts.data(), parts.size());
    // Taken off even when the write failed, as these payloads are not tried again.
    queuedBytes_.fetch_sub(bytes, std::memory_order_acq_rel);
    return written;
}

bool TcpLink::WriteAll(iovec* parts, size_t count) {
    while (count > 0) {
        msghdr message{};
        message.msg_iov = parts;
        // One call accepts at most IOV_MAX parts; the loop sends the rest in further calls.
        message.msg_iovlen = std::min<size_t>(count, IOV_MAX);
        const ssize_t sent = ::sendmsg(socket_, &message, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("Send failed", errno);
            return false;
        }
        auto left = static_cast<size_t>(sent);
        // Skips the parts that went out whole. With parts of 3 and 10 bytes and 5 sent, the first
        // is dropped and 2 are left, so the second advances by 2 and keeps 8 for the next call.
        while (count > 0 && left >= parts->iov_len) {
            left -= parts->iov_len;
            ++parts;
            --count;
        }
        if (left > 0) {
            parts->iov_base = static_cast<char*>(parts->iov_base) + left;
            parts->iov_len -= left;
        }
    }
    return true;
}
