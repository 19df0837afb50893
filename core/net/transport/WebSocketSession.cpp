#include "core/net/transport/WebSocketSession.hpp"

#include "core/net/transport/AbstractServerConnection.hpp"
#include "core/net/transport/LinkThreads.hpp"
#include "engine/log/Log.hpp"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <fmt/format.h>

#include <chrono>
#include <deque>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

struct Endpoint {
    std::string host;
    std::string port;
    std::string target;
};

// "ws://host:port[/path]"; the port is what follows the last ":" of the authority, so "ws://::1:7778" works.
std::optional<Endpoint> ParseAddress(std::string_view address) {
    constexpr std::string_view scheme = "ws://";
    if (address.substr(0, scheme.size()) != scheme) {
        return std::nullopt;
    }
    std::string_view rest = address.substr(scheme.size());
    const auto slash = rest.find('/');
    const std::string_view authority = rest.substr(0, slash);
    const auto colon = authority.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == authority.size()) {
        return std::nullopt;
    }
    Endpoint endpoint{std::string(authority.substr(0, colon)), std::string(authority.substr(colon + 1)),
                      slash == std::string_view::npos ? std::string("/") : std::string(rest.substr(slash))};
    return endpoint;
}

// How often an open link looks whether the stream began closing on its own.
constexpr auto kClosingWatch = std::chrono::milliseconds(100);

std::error_code ToStd(const beast::error_code& error) {
    return error;
}

}  // namespace

// Lives on the I/O thread; the main thread only posts to it (through weak handles, so a post that
// arrives after the thread ended keeps nothing alive) and reads its state.
struct WebSocketSession::Io : std::enable_shared_from_this<WebSocketSession::Io> {
    Io(TransportSettings settings, std::shared_ptr<LinkInbox> inbox)
        : settings(std::move(settings)), inbox(std::move(inbox)), ws(ioc), closeTimer(ioc), watchTimer(ioc) {}

    void Run(const Endpoint& endpoint) {
        address = fmt::format("ws://{}:{}{}", endpoint.host, endpoint.port,
                              endpoint.target == "/" ? "" : endpoint.target);
        hostHeader = endpoint.host + ":" + endpoint.port;
        target = endpoint.target;
        // Resolved here rather than asynchronously: Asio's resolver thread would have to be joined by
        // whoever drops the last reference, and a lookup cannot be interrupted.
        beast::error_code error;
        tcp::resolver resolver(ioc);
        const auto results = resolver.resolve(endpoint.host, endpoint.port, error);
        if (error) {
            Fail(error, fmt::format("No address for host '{}'", endpoint.host));
        } else if (!closeAsked.load(std::memory_order_acquire)) {
            beast::get_lowest_layer(ws).expires_after(std::chrono::milliseconds(settings.receiveTimeoutMs));
            beast::get_lowest_layer(ws).async_connect(
                results, beast::bind_front_handler(&Io::OnConnect, shared_from_this()));
        } else {
            Finish();
        }
        ioc.run();
    }

    void OnConnect(beast::error_code error, const tcp::endpoint&) {
        if (error) {
            return Fail(error, "Cannot connect to " + address);
        }
        // The opening is bounded by the stream's own expiry, which ends with the operation it guards;
        // the WebSocket's timers stay off, so nothing is left pending once the link is finished.
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = websocket::stream_base::none();
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        ws.set_option(timeouts);
        beast::get_lowest_layer(ws).expires_after(std::chrono::milliseconds(settings.receiveTimeoutMs));
        ws.async_handshake(hostHeader, target,
                           beast::bind_front_handler(&Io::OnHandshake, shared_from_this()));
    }

    void OnHandshake(beast::error_code error) {
        if (error) {
            return Fail(error, "WebSocket handshake with " + address + " failed");
        }
        if (finished) {
            return;
        }
        beast::get_lowest_layer(ws).expires_never();
        ws.binary(true);
        state.store(State::OPEN, std::memory_order_release);
        inbox->PushOpen();
        if (closeAsked.load(std::memory_order_acquire)) {
            return DoClose();
        }
        DoRead();
        WatchForClosing();
    }

    // A frame that breaks the protocol makes the stream send its close frame and then wait, inside the
    // pending read, for the server to close; a server that never does would keep the link for ever and
    // nothing would be reported. The stream tells no one it began closing, so the open link looks.
    void WatchForClosing() {
        watchTimer.expires_after(kClosingWatch);
        watchTimer.async_wait([self = shared_from_this()](beast::error_code error) {
            if (error || self->finished || self->closing) {
                return;
            }
            if (self->ws.is_open()) {
                return self->WatchForClosing();
            }
            self->closing = true;
            self->state.store(State::CLOSING, std::memory_order_release);
            engine::Log::Warning(fmt::format(
                "WebSocket: a frame from {} broke the protocol; the link closes after at most {} ms",
                self->address, self->settings.closeHandshakeMs));
            self->BoundClosing("The server did not answer the close after a protocol error");
        });
    }

    // Ends the link when the close handshake takes longer than the settings allow.
    void BoundClosing(std::string why) {
        closeTimer.expires_after(std::chrono::milliseconds(settings.closeHandshakeMs));
        closeTimer.async_wait([self = shared_from_this(), why = std::move(why)](beast::error_code error) {
            if (error || self->finished) {
                return;
            }
            if (why.empty()) {
                return self->Finish();
            }
            self->inbox->PushError({why, ToStd(beast::error::timeout)});
            self->Finish();
        });
    }

    void DoRead() { ws.async_read(buffer, beast::bind_front_handler(&Io::OnRead, shared_from_this())); }

    void OnRead(beast::error_code error, std::size_t) {
        if (error == websocket::error::closed) {
            return Finish();  // the server's close handshake
        }
        if (error) {
            return Fail(error, "Receive failed");
        }
        if (ws.got_binary()) {
            const auto bytes = buffer.cdata();
            inbox->Push(AbstractServerConnection::Received(
                std::string_view(static_cast<const char*>(bytes.data()), bytes.size()), inbox->TakeSpare()));
        }
        // text messages carry nothing for the client
        buffer.consume(buffer.size());
        DoRead();
    }

    void DoSend(std::string bytes) {
        if (finished || state.load(std::memory_order_acquire) != State::OPEN) {
            return;
        }
        writes.push_back(std::move(bytes));
        if (writes.size() == 1) {
            DoWrite();
        }
    }

    void DoWrite() {
        ws.async_write(asio::buffer(writes.front()),
                       beast::bind_front_handler(&Io::OnWrite, shared_from_this()));
    }

    void OnWrite(beast::error_code error, std::size_t) {
        if (error) {
            return Fail(error, "Send failed");
        }
        writes.pop_front();
        if (!writes.empty() && !finished && state.load(std::memory_order_acquire) == State::OPEN) {
            DoWrite();
        }
    }

    void DoClose() {
        if (finished || closing) {
            return;
        }
        closing = true;
        if (state.load(std::memory_order_acquire) != State::OPEN) {
            return Finish();  // still opening: abandon it; the pending step ends aborted
        }
        state.store(State::CLOSING, std::memory_order_release);
        ws.async_close(websocket::close_code::normal,
                       beast::bind_front_handler(&Io::OnClose, shared_from_this()));
        // a server that never answers the close must not keep the link's thread; the client asked, so
        // this is no error
        BoundClosing({});
    }

    void OnClose(beast::error_code error) {
        if (error && error != asio::error::operation_aborted && error != websocket::error::closed) {
            return Fail(error, "Close handshake failed");
        }
        Finish();
    }

    void Fail(beast::error_code error, const std::string& what) {
        if (finished) {
            return;
        }
        // what a requested close breaks is no error
        if (!closeAsked.load(std::memory_order_acquire) || error != asio::error::operation_aborted) {
            inbox->PushError({what, ToStd(error)});
        }
        Finish();
    }

    void Finish() {
        if (finished) {
            return;
        }
        finished = true;
        state.store(State::CLOSED, std::memory_order_release);
        closeTimer.cancel();
        watchTimer.cancel();
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().close(ignored);
        writes.clear();
        inbox->PushClosed();
    }

    const TransportSettings settings;
    const std::shared_ptr<LinkInbox> inbox;
    asio::io_context ioc;
    websocket::stream<beast::tcp_stream> ws;
    asio::steady_timer closeTimer;
    asio::steady_timer watchTimer;
    beast::flat_buffer buffer;
    std::deque<std::string> writes;
    std::string address;
    std::string hostHeader;
    std::string target;
    std::atomic<State> state{State::CONNECTING};
    std::atomic<bool> closeAsked{false};
    bool closing = false;   // I/O thread only
    bool finished = false;  // I/O thread only
};

WebSocketSession::WebSocketSession(TransportSettings settings, std::shared_ptr<LinkInbox> inbox)
    : inbox_(inbox), io_(std::make_shared<Io>(std::move(settings), std::move(inbox))) {}

WebSocketSession::~WebSocketSession() {
    Close();
}

void WebSocketSession::Open(const std::string& address) {
    std::lock_guard lock(lifecycle_);
    if (opened_ || closeAsked_) {
        return;
    }
    opened_ = true;
    const auto endpoint = ParseAddress(address);
    if (!endpoint) {
        io_->state.store(State::CLOSED, std::memory_order_release);
        inbox_->PushError(
            {"Not a WebSocket address: " + address, std::make_error_code(std::errc::invalid_argument)});
        inbox_->PushClosed();
        return;
    }
    try {
        LinkThreads::Start([io = io_, endpoint = *endpoint] { io->Run(endpoint); });
    } catch (const std::system_error& e) {
        io_->state.store(State::CLOSED, std::memory_order_release);
        inbox_->PushError({std::string("Cannot start the WebSocket thread: ") + e.what(), e.code()});
        inbox_->PushClosed();
    }
}

void WebSocketSession::Send(std::string bytes) {
    if (state() != State::OPEN) {
        return;
    }
    asio::post(io_->ioc, [weak = std::weak_ptr<Io>(io_), bytes = std::move(bytes)]() mutable {
        if (auto io = weak.lock()) {
            io->DoSend(std::move(bytes));
        }
    });
}

void WebSocketSession::Close() {
    std::lock_guard lock(lifecycle_);
    if (closeAsked_) {
        return;
    }
    closeAsked_ = true;
    io_->closeAsked.store(true, std::memory_order_release);
    if (!opened_) {
        io_->state.store(State::CLOSED, std::memory_order_release);
        inbox_->PushClosed();
        return;
    }
    asio::post(io_->ioc, [weak = std::weak_ptr<Io>(io_)] {
        if (auto io = weak.lock()) {
            io->DoClose();
        }
    });
}

WebSocketSession::State WebSocketSession::state() const {
    return io_->state.load(std::memory_order_acquire);
}
