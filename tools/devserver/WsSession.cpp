/*
 * Runs a WebSocket connection: handshake first, then a chain of message reads beside a queue that
 * writes one message at a time. A graceful close lets the queue empty and then performs the close
 * handshake, whereas Drop() cuts the socket at once. Both paths end in Finished(), and callbacks
 * that arrive afterwards see IsFinished() and return.
 */
#include "tools/devserver/WsSession.hpp"

#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket.hpp>

#include "engine/log/Log.hpp"

namespace Dev {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

WsSession::WsSession(SessionHost& host, uint64_t id, asio::ip::tcp::socket socket)
    : Session(host, TransportKind::WEBSOCKET, id), ws_(std::move(socket)) {}

// Opened() waits for the handshake, so the scenario's first steps cannot write to a stream that is
// not ready. The session must already be owned by a shared_ptr.
void WsSession::Begin() {
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().set_option(asio::ip::tcp::no_delay(true), ignored);
    // Beast's suggested server settings limit the handshake and idle time, so this class needs no
    // timers of its own.
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    ws_.async_accept([self = std::static_pointer_cast<WsSession>(shared_from_this())](beast::error_code ec) {
        if (self->IsFinished()) {
            return;
        }
        if (ec) {
            engine::Log::Warning(self->Name() + " handshake failed: " + ec.message());
            self->Drop();
            return;
        }
        self->ws_.binary(true);
        self->Opened();
        self->ReadNext();
    });
}

void WsSession::ReadNext() {
    ws_.async_read(readBuffer_, [self = std::static_pointer_cast<WsSession>(shared_from_this())](
                                    beast::error_code ec, size_t size) {
        if (self->IsFinished()) {
            return;
        }
        if (ec) {
            // A completed close handshake and a cancelled read are normal endings and are not
            // logged.
            if (ec != websocket::error::closed && ec != asio::error::operation_aborted) {
                engine::Log::Info(self->Name() + " read failed: " + ec.message());
            }
            self->Drop();
            return;
        }
        const auto data = self->readBuffer_.cdata();
        if (self->ws_.got_text()) {
            engine::Log::Warning(self->Name() + " ignored a text message of " + std::to_string(size) +
                                 " bytes");
        } else {
            self->HandlePayload(std::string_view(static_cast<const char*>(data.data()), data.size()));
        }
        // The payload is a view into this buffer, so it is released only after handling. Emptying
        // it also makes the next message start at the front.
        self->readBuffer_.consume(size);
        if (!self->IsFinished()) {
            self->ReadNext();
        }
    });
}

// Once closing_ is set new messages are refused, so the queue can only shrink before the close
// frame.
void WsSession::Queue(Outgoing message) {
    if (IsFinished() || closing_) {
        return;
    }
    writeQueue_.push_back(std::move(message));
    if (!writing_) {
        WriteNext();
    }
}

void WsSession::WriteNext() {
    writing_ = true;
    // The text or binary mode belongs to the stream, so it is set anew for each message. Beast
    // allows one write at a time, and the front entry must live until the callback pops it.
    ws_.text(writeQueue_.front().text);
    ws_.async_write(
        asio::buffer(writeQueue_.front().bytes),
        [self = std::static_pointer_cast<WsSession>(shared_from_this())](beast::error_code ec, size_t) {
            if (self->IsFinished()) {
                return;
            }
            self->writing_ = false;
            self->writeQueue_.pop_front();
            if (ec) {
                engine::Log::Info(self->Name() + " write failed: " + ec.message());
                self->Drop();
                return;
            }
            if (!self->writeQueue_.empty()) {
                self->WriteNext();
            } else if (self->closing_) {
                self->CloseHandshake();
            }
        });
}

void WsSession::Close(bool graceful) {
    if (IsFinished()) {
        return;
    }
    // Without an open WebSocket, as before the handshake completes, there is nobody to exchange
    // close frames with.
    if (!graceful || !ws_.is_open()) {
        Drop();
        return;
    }
    // A second graceful request must not start another handshake; a forced one was already handled
    // above and still cuts the link.
    if (closing_) {
        return;
    }
    closing_ = true;
    // If a write is running, its callback starts the handshake after the last queued message.
    if (!writing_) {
        CloseHandshake();
    }
}

void WsSession::CloseHandshake() {
    ws_.async_close(websocket::close_code::normal,
                    [self = std::static_pointer_cast<WsSession>(shared_from_this())](beast::error_code ec) {
                        if (ec && !self->IsFinished()) {
                            engine::Log::Info(self->Name() + " close failed: " + ec.message());
                            self->Drop();
                        }
                        // Otherwise the pending read ends with "closed" once the client answers.
                    });
}

// No close frame is sent. Closing the socket makes pending operations complete, and their
// callbacks then stop at IsFinished().
void WsSession::Drop() {
    if (IsFinished()) {
        return;
    }
    auto self = shared_from_this();  // the host drops its reference in Finished()
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(ws_).socket().close(ignored);
    Finished();
}

}  // namespace Dev
