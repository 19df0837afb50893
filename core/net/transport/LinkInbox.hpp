#pragma once
// What a transport's I/O threads hand to the main thread, in the order it happened: received envelope
// texts, payloads that did not decode, errors, the link's opening and its end. The threads push; the
// main thread's delivery task takes everything at once, and only when the lock is free right away.
#include "core/net/transport/ConnectionError.hpp"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

struct LinkEvent {
    enum class Kind { MESSAGE, BAD_PAYLOAD, ERROR, OPEN, CLOSED };

    Kind kind = Kind::MESSAGE;
    // MESSAGE: the envelope text; BAD_PAYLOAD: why the payload did not decode.
    std::string text;
    ConnectionError error;  // ERROR only
};

class LinkInbox {
public:
    // Any thread. Nothing is taken after the link's end: what fails then is a consequence of closing.
    void Push(LinkEvent event);
    // Moves the events out of `events` under one lock and clears it (keeps its capacity).
    void PushAll(std::vector<LinkEvent>& events);
    void PushError(ConnectionError error);
    void PushOpen();
    // The link's end; recorded once. False when it already was.
    bool PushClosed();
    bool Closed() const { return closed_.load(std::memory_order_acquire); }

    // Main thread: swaps everything waiting into `out` (which must be empty) if the lock can be taken now.
    bool TryTake(std::vector<LinkEvent>& out);
    bool HasWaiting() const { return waiting_.load(std::memory_order_acquire); }

    // Main thread: takes back the texts of delivered events (and clears `events`), so that the I/O
    // thread decodes the next messages into memory it already has instead of fresh large blocks.
    void Recycle(std::vector<LinkEvent>& events);
    // I/O thread: an empty text with the capacity of a delivered one, if any is waiting.
    std::string TakeSpare();

    // The owner dropped the transport: nothing more of it reaches the bus.
    void Detach() { detached_.store(true, std::memory_order_release); }
    bool Detached() const { return detached_.load(std::memory_order_acquire); }

private:
    bool PushLocked(LinkEvent&& event);

    std::mutex lock_;
    std::vector<LinkEvent> events_;
    std::mutex spareLock_;
    std::vector<std::string> spares_;
    std::atomic<bool> waiting_{false};
    std::atomic<bool> closed_{false};
    std::atomic<bool> detached_{false};
};
