/*
 * Runs three loopback listeners on one io_context and one thread, handing each accepted socket to
 * a session object that then lives on its own pending handlers. Sessions reach shared state
 * through the SessionHost interface, on the server's thread. Calls from other threads cross over
 * in two ways: pushes, closes and scenario swaps are posted to the io_context, while counts, the
 * envelope log and the heartbeat switch are read or written directly under a mutex or as an
 * atomic. DevServer itself is a thin shell that forwards to Impl and logs the outcome of starting.
 */
#include "tools/devserver/DevServer.hpp"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "engine/log/Log.hpp"
#include "tools/devserver/HttpSession.hpp"
#include "tools/devserver/SessionHost.hpp"
#include "tools/devserver/TcpSession.hpp"
#include "tools/devserver/WsSession.hpp"

namespace Dev {

namespace asio = boost::asio;
using asio::ip::tcp;

class DevServer::Impl final : public SessionHost {
public:
    explicit Impl(DevServerOptions options)
        : options_(std::move(options)), tcpAcceptor_(io_), wsAcceptor_(io_), httpAcceptor_(io_) {}

    bool Start();
    void Stop();

    asio::io_context& Io() override { return io_; }
    const DevServerOptions& Options() const override { return options_; }
    // Hands out shared ownership, so a session can go on using the scenario it took even after
    // SetScenario has put another in its place.
    std::shared_ptr<const Scenario> CurrentScenario() const override { return scenario_; }
    bool HeartbeatsEnabled() const override { return heartbeats_; }
    // Needs no lock here, because EnvelopeLog guards its own entries and wakes its waiters.
    void Received(EnvelopeLog::Entry entry) override { received_.Add(std::move(entry)); }
    void SessionOpened(const std::shared_ptr<Session>& session) override;
    void SessionClosed(const Session& session) override;

    // Runs `action` for every open session on the server's thread.
    template <class Action>
    void ForEachSession(Action action) {
        // Returns before the action has run. The closure is not mutable, so `action` must be
        // callable as const and must own whatever it uses, since the caller's arguments may be
        // gone by then.
        asio::post(io_, [this, action = std::move(action)] {
            // A copy: an action may close a session, which leaves the map.
            const auto sessions = sessions_;
            // Map order means ascending id, so sessions are visited in the order their ids were
            // given out.
            for (const auto& [id, session] : sessions) {
                action(*session);
            }
        });
    }

    bool SetScenario(std::string_view json, std::string* reason);
    // `done` is evaluated with countMutex_ held, so it may read the two counters directly but must
    // not lock that mutex again. The result is the value of `done` at the end, so a condition met
    // right at the timeout still counts as success.
    template <class Done>
    bool WaitForCounts(std::chrono::milliseconds timeout, Done done) const {
        std::unique_lock lock(countMutex_);
        return countChanged_.wait_for(lock, timeout, done);
    }

    // Written only by Start and the helpers it passes this string to; a later success does not
    // clear it.
    std::string error_;
    uint16_t tcpPort_ = 0, wsPort_ = 0, httpPort_ = 0;
    EnvelopeLog received_;
    // Atomic because callers flip it from their threads while the server's thread reads it.
    std::atomic<bool> heartbeats_{true};
    mutable std::mutex countMutex_;
    mutable std::condition_variable countChanged_;
    // Guarded by countMutex_, as is connectionCount_. This one falls when a session closes and the
    // other only grows: after two clients connect and one leaves they read 1 and 2.
    size_t clientCount_ = 0;
    size_t connectionCount_ = 0;

private:
    bool Bind(tcp::acceptor& acceptor, uint16_t port, uint16_t& actual, const char* what);
    template <class Make>
    void Accept(tcp::acceptor& acceptor, Make make);

    DevServerOptions options_;
    // Starts as an empty scenario and is only ever replaced by a newly made one, so it is never
    // null.
    std::shared_ptr<const Scenario> scenario_ = std::make_shared<Scenario>();
    std::map<uint64_t, std::shared_ptr<Session>> sessions_;  // server thread only
    uint64_t nextId_ = 1;                                    // server thread only
    std::thread thread_;
    // Declared last so it goes first: its pending handlers hold sessions that use the members above.
    asio::io_context io_{1};
    tcp::acceptor tcpAcceptor_, wsAcceptor_, httpAcceptor_;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work_;
};

// Opens, configures, binds and listens, stopping at the first step that fails. Each step is
// guarded by the previous one's `ec`, because a later call that succeeds would overwrite the error
// that matters.
bool DevServer::Impl::Bind(tcp::acceptor& acceptor, uint16_t port, uint16_t& actual, const char* what) {
    boost::system::error_code ec;
    const tcp::endpoint endpoint(asio::ip::address_v4::loopback(), port);
    acceptor.open(endpoint.protocol(), ec);
    if (!ec) {
        acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    }
    if (!ec) {
        acceptor.bind(endpoint, ec);
    }
    if (!ec) {
        acceptor.listen(asio::socket_base::max_listen_connections, ec);
    }
    if (ec) {
        error_ = std::string("cannot listen for ") + what + " on 127.0.0.1:" + std::to_string(port) + ": " +
                 ec.message();
        return false;
    }
    // Read back from the socket because a requested port of 0 makes the system choose one.
    actual = acceptor.local_endpoint().port();
    return true;
}

// Keeps exactly one accept pending per acceptor: the handler deals with one socket and then calls
// this again. That is no deep recursion, since async_accept returns at once. `make` is copied into
// each handler, while the acceptor is held by reference and has to outlive it.
template <class Make>
void DevServer::Impl::Accept(tcp::acceptor& acceptor, Make make) {
    acceptor.async_accept([this, &acceptor, make](boost::system::error_code ec, tcp::socket socket) {
        // The is_open test covers an accept that had already succeeded when Stop closed the
        // acceptor: its handler still runs, and must neither start a session nor accept again.
        if (ec == asio::error::operation_aborted || !acceptor.is_open()) {
            return;
        }
        if (!ec) {
            make(std::move(socket));
        } else {
            engine::Log::Warning("devserver accept failed: " + ec.message());
        }
        // Also reached after a failed accept, so one bad connection does not end listening.
        Accept(acceptor, make);
    });
}

// Works in a fixed order: scenario, ports, first accepts, then the thread. Until the thread exists
// nothing runs handlers, so all members can be set here without locks.
bool DevServer::Impl::Start() {
    if (thread_.joinable()) {
        error_ = "already started";
        return false;
    }
    // The scenario comes before the ports, so a bad one fails with no socket opened.
    if (!options_.scenarioJson.empty()) {
        if (!SetScenario(options_.scenarioJson, &error_)) {
            return false;
        }
    } else if (!options_.scenarioFile.empty()) {
        auto scenario = Scenario::LoadFile(options_.scenarioFile, &error_);
        if (!scenario) {
            return false;
        }
        scenario_ = std::make_shared<Scenario>(std::move(*scenario));
    } else {
        engine::Log::Warning("devserver has no scenario: it will answer nothing");
    }
    if (!Bind(tcpAcceptor_, options_.tcpPort, tcpPort_, "tcp") ||
        !Bind(wsAcceptor_, options_.wsPort, wsPort_, "ws") ||
        !Bind(httpAcceptor_, options_.httpPort, httpPort_, "http")) {
        // A failure may come after earlier ports were bound, for example http failing when tcp and
        // ws already listen, so all three are closed to release them. Closing one that never
        // opened does no harm.
        boost::system::error_code ignored;
        tcpAcceptor_.close(ignored);
        wsAcceptor_.close(ignored);
        httpAcceptor_.close(ignored);
        return false;
    }
    // TCP and WebSocket sessions draw from the same nextId_, so an id is unique across both: a TCP
    // client may get 1 and the next WebSocket client 2.
    Accept(tcpAcceptor_, [this](tcp::socket socket) {
        std::make_shared<TcpSession>(*this, nextId_++, std::move(socket))->Begin();
    });
    Accept(wsAcceptor_, [this](tcp::socket socket) {
        std::make_shared<WsSession>(*this, nextId_++, std::move(socket))->Begin();
    });
    // HTTP connections get no id and never enter sessions_, so pushes and client counts leave them
    // out.
    Accept(httpAcceptor_, [this](tcp::socket socket) {
        std::make_shared<HttpSession>(std::move(socket), options_.httpRoot)->Begin();
    });
    if (options_.httpRoot.empty()) {
        engine::Log::Warning("devserver serves no folder over HTTP (no root given)");
    }
    // Keeps run() from returning for lack of work; Stop releases it.
    work_.emplace(io_.get_executor());
    thread_ = std::thread([this] {
        // A handler that throws must not take the whole server down.
        for (;;) {
            // An exception leaves run() but does not stop the context, so the loop can call run()
            // again without a restart() and the remaining handlers go on.
            try {
                io_.run();
                return;
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("devserver handler failed: ") + e.what());
            }
        }
    });
    return true;
}

// Does nothing if the thread is not running, which makes repeated calls harmless. It must not be
// called from the server's own thread, which cannot join itself.
void DevServer::Impl::Stop() {
    if (!thread_.joinable()) {
        return;
    }
    // Posted because the acceptors and sessions_ belong to the server's thread; anything posted
    // earlier runs first.
    asio::post(io_, [this] {
        boost::system::error_code ignored;
        tcpAcceptor_.close(ignored);
        wsAcceptor_.close(ignored);
        httpAcceptor_.close(ignored);
        const auto sessions = sessions_;
        for (const auto& [id, session] : sessions) {
            session->Close(false);
        }
        // HTTP connections and unfinished handshakes go with the handlers that the context drops.
        work_.reset();
        // Makes run() return even though handlers are still pending, which lets the join below
        // finish.
        io_.stop();
    });
    thread_.join();
}

// Only the counters need the mutex: the map stays on the server's thread, while the counters are
// read by waiting callers.
void DevServer::Impl::SessionOpened(const std::shared_ptr<Session>& session) {
    sessions_[session->Id()] = session;
    {
        std::lock_guard lock(countMutex_);
        ++clientCount_;
        ++connectionCount_;
    }
    countChanged_.notify_all();
}

void DevServer::Impl::SessionClosed(const Session& session) {
    // A second report for the same session ends here; otherwise the unsigned clientCount_ could
    // wrap below zero. `session` is not touched after the erase, since the map may have held its
    // last owner.
    if (sessions_.erase(session.Id()) == 0) {
        return;
    }
    {
        std::lock_guard lock(countMutex_);
        --clientCount_;
    }
    countChanged_.notify_all();
}

// Parses on the calling thread, so bad JSON is reported at once and leaves the current scenario in
// place.
bool DevServer::Impl::SetScenario(std::string_view json, std::string* reason) {
    auto scenario = Scenario::Parse(json, reason);
    if (!scenario) {
        return false;
    }
    auto shared = std::make_shared<const Scenario>(std::move(*scenario));
    // With the server running, the swap is queued behind work already posted, so true means
    // accepted and not yet in force. Without a thread it can be assigned directly.
    if (thread_.joinable()) {
        asio::post(io_, [this, shared] { scenario_ = shared; });
    } else {
        scenario_ = shared;
    }
    return true;
}

DevServer::DevServer(DevServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

// Has to join before impl_ is destroyed, because destroying a joinable std::thread terminates the
// program.
DevServer::~DevServer() {
    Stop();
}

bool DevServer::Start() {
    const bool started = impl_->Start();
    if (started) {
        engine::Log::Info("devserver listening on 127.0.0.1: tcp " + std::to_string(impl_->tcpPort_) +
                          ", ws " + std::to_string(impl_->wsPort_) + ", http " +
                          std::to_string(impl_->httpPort_));
    } else {
        engine::Log::Error("devserver cannot start: " + impl_->error_);
    }
    return started;
}

void DevServer::Stop() {
    impl_->Stop();
}
const std::string& DevServer::Error() const {
    return impl_->error_;
}
uint16_t DevServer::TcpPort() const {
    return impl_->tcpPort_;
}
uint16_t DevServer::WsPort() const {
    return impl_->wsPort_;
}
uint16_t DevServer::HttpPort() const {
    return impl_->httpPort_;
}

bool DevServer::LoadScenario(std::string_view json, std::string* reason) {
    return impl_->SetScenario(json, reason);
}
void DevServer::SetHeartbeatsEnabled(bool enabled) {
    impl_->heartbeats_ = enabled;
}

std::vector<EnvelopeLog::Entry> DevServer::ReceivedEnvelopes() const {
    return impl_->received_.Entries();
}

std::optional<EnvelopeLog::Entry> DevServer::WaitForEnvelope(int commandFamily, int command,
                                                             std::chrono::milliseconds timeout,
                                                             size_t occurrence) const {
    return impl_->received_.WaitFor(commandFamily, command, timeout, occurrence);
}

void DevServer::ClearReceived() {
    impl_->received_.Clear();
}

size_t DevServer::ClientCount() const {
    std::lock_guard lock(impl_->countMutex_);
    return impl_->clientCount_;
}

size_t DevServer::ConnectionCount() const {
    std::lock_guard lock(impl_->countMutex_);
    return impl_->connectionCount_;
}

// Tests for equality at each wake-up, so a count that is reached and left again before this thread
// wakes can be missed.
bool DevServer::WaitForClientCount(size_t count, std::chrono::milliseconds timeout) const {
    return impl_->WaitForCounts(timeout, [&] { return impl_->clientCount_ == count; });
}

// Compares with >= because this count never falls, so a target once reached stays reached.
bool DevServer::WaitForConnectionCount(size_t count, std::chrono::milliseconds timeout) const {
    return impl_->WaitForCounts(timeout, [&] { return impl_->connectionCount_ >= count; });
}

// The envelope is captured by value because the sending happens later, on the server's thread.
void DevServer::Push(const Envelope& envelope) {
    impl_->ForEachSession([envelope](Session& session) { session.SendEnvelope(envelope); });
}

void DevServer::PushText(std::string text) {
    impl_->ForEachSession([text = std::move(text)](Session& session) { session.SendText(text); });
}

void DevServer::PushPayload(std::string payload) {
    impl_->ForEachSession([payload = std::move(payload)](Session& session) { session.SendPayload(payload); });
}

void DevServer::PushRawBytes(std::string bytes) {
    impl_->ForEachSession([bytes = std::move(bytes)](Session& session) { session.SendRawBytes(bytes); });
}

void DevServer::PushWebSocketText(std::string text) {
    impl_->ForEachSession([text = std::move(text)](Session& session) { session.SendTextMessage(text); });
}

// Goes through the same queue as the pushes, so those called earlier reach the sessions before the
// close does.
void DevServer::CloseAllClients() {
    impl_->ForEachSession([](Session& session) { session.Close(true); });
}

}  // namespace Dev
