#pragma once
// Base of the two transports. A transport carries envelope texts over one link and reports the link's life
// on the bus as CONNECTION_EVENT values, always on the main thread: its I/O threads fill a LinkInbox, and a
// delivery task drains it once a frame. Everything received before the link ended is delivered before
// CONNECTION_CLOSED, which comes at most once per transport.
#include "core/net/transport/ConnectionError.hpp"
#include "core/net/transport/LinkInbox.hpp"
#include "core/net/transport/TransportSettings.hpp"
#include "engine/runtime/Task.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class AbstractServerConnection {
public:
    explicit AbstractServerConnection(TransportSettings settings);
    // Detaches: a dropped transport never reaches the bus again.
    virtual ~AbstractServerConnection();
    AbstractServerConnection(const AbstractServerConnection&) = delete;
    AbstractServerConnection& operator=(const AbstractServerConnection&) = delete;

    // Starts connecting to a host (address or name) and port; results arrive as events.
    virtual void CreateConnection(const std::string& ip, int port) = 0;
    // Ends the link. Any thread, any time, more than once; never waits for the link's threads.
    virtual void Close() = 0;
    // One encoded payload (the wire form of one envelope).
    virtual void SendBytes(std::string bytes) = 0;
    virtual std::string TypeName() const = 0;

    // Encodes one envelope text and sends it.
    void Send(std::string_view text);

    // The owner no longer wants this transport's events: what is still waiting, and all that follows, is
    // dropped instead of delivered.
    void Detach();
    bool Detached() const { return inbox_->Detached(); }

    // Unique in the process (addresses may be reused once a transport is gone).
    std::uint64_t id() const { return id_; }
    // The id of the transport whose event is being delivered right now (main thread), 0 when none is.
    static std::uint64_t Delivering() { return delivering_; }

    // The wire codec: UTF-8 text to the UTF-8 bytes of its Base64 text, and back. The reverse fails on
    // bytes that are not strict Base64 or do not decode to UTF-8; `reason` then says why.
    static std::string BytesFromString(std::string_view text);
    static bool StringFromBytes(std::string_view bytes, std::string& text, std::string* reason = nullptr);
    // What an I/O thread records for one received payload: the envelope text (decoded into `spare`'s
    // memory), or why it did not decode.
    static LinkEvent Received(std::string_view bytes, std::string spare = {});

protected:
    // Main thread: begins the per-frame delivery task (on the settings' host). Its first look at the inbox
    // is in the next frame, so nothing reaches the bus from inside CreateConnection.
    void BeginDelivery();

    const TransportSettings& settings() const { return settings_; }
    const std::shared_ptr<LinkInbox>& inbox() const { return inbox_; }
    // Seconds of the settings' monotonic clock.
    static double Now(const TransportSettings& settings);

private:
    static engine::Task Deliver(std::shared_ptr<LinkInbox> inbox, std::uint64_t sender);
    // One event to the bus; true once the link's end was reported.
    static bool DeliverOne(std::uint64_t sender, LinkEvent& event);
    static void OnMessage(const std::string& text);
    static void OnError(const ConnectionError& error);
    static void OnOpen();
    static void OnClosed();

    TransportSettings settings_;
    std::shared_ptr<LinkInbox> inbox_;
    engine::TaskHandle delivery_;
    const std::uint64_t id_;
    static inline std::uint64_t delivering_ = 0;
};
