/*
 * Runs a framed TCP connection as chains of asynchronous operations, each started again from its
 * own callback. Begin() starts the read chain and both timer chains; received bytes go through the
 * frame reader and come back as OnPayload or OnHeartbeat calls. Everything outgoing passes through
 * Queue(), which keeps a single write in progress. Callbacks hold a shared pointer to the session
 * and check IsFinished() first, because Close() can run while they are pending.
 */
#include "tools/devserver/TcpSession.hpp"

#include <boost/asio/write.hpp>

#include "core/net/wire/FrameCodec.hpp"
#include "engine/log/Log.hpp"

namespace Dev {

namespace asio = boost::asio;

// Both clocks start at construction, so the idle and silence limits already count before the first
// byte moves.
TcpSession::TcpSession(SessionHost& host, uint64_t id, asio::ip::tcp::socket socket)
    : Session(host, TransportKind::TCP, id),
      socket_(std::move(socket)),
      heartbeatTimer_(host.Io()),
      silenceTimer_(host.Io()),
      lastWrite_(Clock::now()),
      lastRead_(Clock::now()) {}

// The session must already be owned by a shared_ptr, since the chains started here call
// shared_from_this().
void TcpSession::Begin() {
    boost::system::error_code ignored;
    socket_.set_option(asio::ip::tcp::no_delay(true),
                       ignored);  // each write leaves at once: tests split frames
    Opened();
    WaitHeartbeat();
    WaitSilence();
    ReadNext();
}

void TcpSession::ReadNext() {
    socket_.async_read_some(
        asio::buffer(readBuffer_), [self = std::static_pointer_cast<TcpSession>(shared_from_this())](
                                       boost::system::error_code ec, size_t size) {
            if (self->IsFinished()) {
                return;
            }
            // An ordinary end of stream is not logged as a failure, but one that cuts a frame
            // short earns a warning.
            if (ec) {
                if (self->reader_.HasPartialFrame()) {
                    engine::Log::Warning(self->Name() + " link ended inside a frame");
                }
                if (ec != asio::error::eof) {
                    engine::Log::Info(self->Name() + " read failed: " + ec.message());
                }
                self->Close(false);
                return;
            }
            // Any bytes count as a sign of life, even part of a frame, so a slowly arriving frame
            // holds off the silence timeout.
            self->lastRead_ = Clock::now();
            if (!self->reader_.Feed(std::string_view(self->readBuffer_.data(), size), *self)) {
                engine::Log::Warning(self->Name() + " bad frame, closing: " + self->reader_.Error());
                self->Close(false);
                return;
            }
            // Feed() calls back into this object, and handling a payload may close the session, so
            // check before reading again.
            if (!self->IsFinished()) {
                self->ReadNext();
            }
        });
}

// A payload that cannot be framed is logged and dropped; the connection stays open.
void TcpSession::SendPayload(std::string payload) {
    std::string frame;
    if (!Wire::FrameCodec::AppendFrame(payload, frame)) {
        engine::Log::Error(Name() + " payload of " + std::to_string(payload.size()) +
                           " bytes is too long to frame");
        return;
    }
    Queue(std::move(frame));
}

void TcpSession::SendRawBytes(std::string bytes) {
    Queue(std::move(bytes));
}

// Bytes are dropped when empty, after the end, or once a graceful close is waiting. If a write is
// running, its callback picks up the new entry.
void TcpSession::Queue(std::string bytes) {
    if (IsFinished() || closeWhenWritten_ || bytes.empty()) {
        return;
    }
    writeQueue_.push_back(std::move(bytes));
    if (!writing_) {
        WriteNext();
    }
}

// The front string stays in the deque until the write completes because asio only refers to its
// memory; push_back on a deque does not move existing elements.
void TcpSession::WriteNext() {
    writing_ = true;
    asio::async_write(socket_, asio::buffer(writeQueue_.front()),
                      [self = std::static_pointer_cast<TcpSession>(shared_from_this())](
                          boost::system::error_code ec, size_t) {
                          if (self->IsFinished()) {
                              return;
                          }
                          self->writing_ = false;
                          self->writeQueue_.pop_front();
                          if (ec) {
                              engine::Log::Info(self->Name() + " write failed: " + ec.message());
                              self->Close(false);
                              return;
                          }
                          self->lastWrite_ = Clock::now();
                          if (!self->writeQueue_.empty()) {
                              self->WriteNext();
                          } else if (self->closeWhenWritten_) {
                              self->Close(false);
                          }
                      });
}

void TcpSession::WaitHeartbeat() {
    const auto interval = std::chrono::milliseconds(host_.Options().heartbeatIntervalMs);
    if (interval.count() <= 0) {
        return;
    }
    // "More than the interval": one millisecond past it. While a write is stuck, look again later.
    if (writing_) {
        heartbeatTimer_.expires_after(interval);
    } else {
        // With an interval of 5000 ms and a last write at 0, this fires at 5001. If a write ended
        // at 3000 meanwhile, only 2001 ms have passed, so nothing is sent and the next wait ends
        // at 8001.
        heartbeatTimer_.expires_at(lastWrite_ + interval + std::chrono::milliseconds(1));
    }
    heartbeatTimer_.async_wait([self = std::static_pointer_cast<TcpSession>(shared_from_this()),
                                interval](boost::system::error_code ec) {
        if (ec || self->IsFinished()) {
            return;
        }
        if (!self->writing_ && Clock::now() - self->lastWrite_ > interval &&
            self->host_.HeartbeatsEnabled()) {
            self->Queue(Wire::FrameCodec::Heartbeat());
        }
        self->WaitHeartbeat();
    });
}

// Reads do not touch the timer; it wakes and compares. With a limit of 10000 ms and a read at
// 4000, the wake-up at 10000 sees 6000 ms and waits again until 14000. A limit of zero or less
// turns the check off.
void TcpSession::WaitSilence() {
    const auto limit = std::chrono::milliseconds(host_.Options().receiveTimeoutMs);
    if (limit.count() <= 0) {
        return;
    }
    silenceTimer_.expires_at(lastRead_ + limit);
    silenceTimer_.async_wait([self = std::static_pointer_cast<TcpSession>(shared_from_this()),
                              limit](boost::system::error_code ec) {
        if (ec || self->IsFinished()) {
            return;
        }
        if (Clock::now() - self->lastRead_ >= limit) {
            engine::Log::Warning(self->Name() + " nothing received for " + std::to_string(limit.count()) +
                                 " ms, closing");
            self->Close(false);
            return;
        }
        self->WaitSilence();
    });
}

void TcpSession::Close(bool graceful) {
    if (IsFinished()) {
        return;
    }
    // A graceful close lets what was queued before it go out first.
    if (graceful && writing_) {
        // Queue() now refuses new data, and the write callback calls Close(false) once the queue
        // is empty.
        closeWhenWritten_ = true;
        return;
    }
    auto self = shared_from_this();  // the host drops its reference in Finished()
    boost::system::error_code ignored;
    heartbeatTimer_.cancel();
    silenceTimer_.cancel();
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    Finished();
}

}  // namespace Dev
