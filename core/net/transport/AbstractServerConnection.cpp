/*
 * Carries link events from a transport's inbox to the bus. Received turns raw bytes into an event,
 * and the Deliver task takes waiting events in batches and hands them one by one to DeliverOne,
 * which broadcasts them or, for a payload that does not decode, only logs the reason. The task
 * shares ownership of the inbox and uses no transport members except a static one, so it does not
 * depend on the transport object staying alive. A detached inbox or a delivered CLOSED ends it.
 */
#include "core/net/transport/AbstractServerConnection.hpp"

#include "core/bus/Messenger.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/net/wire/PayloadCodec.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Component.hpp"

#include <atomic>
#include <exception>
#include <utility>
#include <vector>

namespace {

// Marks whose event is on the bus, for Connection to tell a current transport from a replaced one.
class DeliveringScope {
public:
    // Keeps the old value so that nested deliveries unwind: if 7 is delivered inside 5, the slot
    // goes 0, 5, 7, 5, 0.
    DeliveringScope(std::uint64_t& slot, std::uint64_t sender)
        : slot_(slot), previous_(std::exchange(slot, sender)) {}
    ~DeliveringScope() { slot_ = previous_; }
    DeliveringScope(const DeliveringScope&) = delete;
    DeliveringScope& operator=(const DeliveringScope&) = delete;

private:
    std::uint64_t& slot_;
    std::uint64_t previous_;
};

const char* KindName(LinkEvent::Kind kind) {
    switch (kind) {
        case LinkEvent::Kind::MESSAGE:
            return "a received message";
        case LinkEvent::Kind::ERROR:
            return "a link error";
        case LinkEvent::Kind::OPEN:
            return "the link's opening";
        case LinkEvent::Kind::CLOSED:
            return "the link's end";
        default:
            return "a link event";
    }
}

std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{0};
    // The increment comes first, so the first id is 1 and 0 stays free to mean that nothing is
    // being delivered.
    return ++next;
}

}  // namespace

AbstractServerConnection::AbstractServerConnection(TransportSettings settings)
    : settings_(std::move(settings)), inbox_(std::make_shared<LinkInbox>()), id_(NextId()) {
    // From here on the stored settings have a clock, which derived classes can pass on to their
    // links.
    if (!settings_.clock) {
        settings_.clock = std::make_shared<engine::SystemClock>();
    }
}

AbstractServerConnection::~AbstractServerConnection() {
    Detach();
}

void AbstractServerConnection::Detach() {
    // Marks the inbox first: a Deliver loop that is in the middle of a batch checks this flag
    // before its next event.
    inbox_->Detach();
    // Safe from inside the task's own step: the scheduler ends it once the step returns.
    delivery_.Stop();
}

void AbstractServerConnection::Send(std::string_view text) {
    SendBytes(BytesFromString(text));
}

std::string AbstractServerConnection::BytesFromString(std::string_view text) {
    return Wire::PayloadCodec::Encode(text);
}

bool AbstractServerConnection::StringFromBytes(std::string_view bytes, std::string& text,
                                               std::string* reason) {
    return Wire::PayloadCodec::Decode(bytes, text, reason);
}

LinkEvent AbstractServerConnection::Received(std::string_view bytes, std::string spare) {
    LinkEvent event;
    event.text = std::move(spare);
    std::string reason;
    if (StringFromBytes(bytes, event.text, &reason)) {
        event.kind = LinkEvent::Kind::MESSAGE;
    } else {
        event.kind = LinkEvent::Kind::BAD_PAYLOAD;
        // On failure the text field carries the reason instead, which DeliverOne logs.
        event.text = std::move(reason);
    }
    return event;
}

double AbstractServerConnection::Now(const TransportSettings& settings) {
    return settings.clock ? settings.clock->Now() : engine::SystemClock().Now();
}

void AbstractServerConnection::BeginDelivery() {
    // A second call while the task runs does nothing, so two tasks never compete for one inbox;
    // after Detach no task is started.
    if (delivery_.IsRunning() || inbox_->Detached()) {
        return;
    }
    // The inbox and id are passed by value because the coroutine outlives this call and must not
    // rely on `this`.
    engine::Task task = Deliver(inbox_, id_);
    delivery_ =
        settings_.host ? settings_.host->StartTask(std::move(task)) : engine::Tasks::Start(std::move(task));
}

engine::Task AbstractServerConnection::Deliver(std::shared_ptr<LinkInbox> inbox, std::uint64_t sender) {
    std::vector<LinkEvent> events;
    while (true) {
        co_await engine::NextFrame{};
        if (inbox->Detached()) {
            co_return;
        }
        if (!inbox->TryTake(events)) {
            continue;
        }
        for (LinkEvent& event : events) {
            // a handler may have replaced this transport
            if (inbox->Detached()) {
                co_return;
            }
            // Events behind a CLOSED in the same batch are dropped: from MESSAGE, CLOSED, ERROR
            // only the first two are delivered.
            if (DeliverOne(sender, event)) {
                co_return;
            }
        }
        inbox->Recycle(events);
    }
}

bool AbstractServerConnection::DeliverOne(std::uint64_t sender, LinkEvent& event) {
    DeliveringScope scope(delivering_, sender);
    // An exception from a handler is logged here, so one bad message does not stop the events
    // after it.
    try {
        switch (event.kind) {
            case LinkEvent::Kind::MESSAGE:
                OnMessage(event.text);
                break;
            case LinkEvent::Kind::BAD_PAYLOAD:
                engine::Log::Error("Received a payload that does not decode: " + event.text);
                break;
            case LinkEvent::Kind::ERROR:
                OnError(event.error);
                break;
            case LinkEvent::Kind::OPEN:
                OnOpen();
                break;
            case LinkEvent::Kind::CLOSED:
                OnClosed();
                return true;
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Error while handling ") + KindName(event.kind) + ": " + e.what());
    } catch (...) {
        engine::Log::Error(std::string("Unknown error while handling ") + KindName(event.kind));
    }
    // Reached by CLOSED only when its handler threw; the task must end then too.
    return event.kind == LinkEvent::Kind::CLOSED;
}

void AbstractServerConnection::OnMessage(const std::string& text) {
    Messenger<std::string>::Broadcast(CONNECTION_EVENT::RECEIVE_MESSAGE, text);
}

void AbstractServerConnection::OnError(const ConnectionError& error) {
    Messenger<ConnectionError>::Broadcast(CONNECTION_EVENT::CONNECTION_ERROR, error);
}

void AbstractServerConnection::OnOpen() {
    Messenger<>::Broadcast(CONNECTION_EVENT::CONNECTION_OPEN);
}

void AbstractServerConnection::OnClosed() {
    Messenger<>::Broadcast(CONNECTION_EVENT::CONNECTION_CLOSED);
}
