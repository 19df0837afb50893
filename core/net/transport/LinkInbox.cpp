/*
 * Queues link events under a lock and lets the consumer swap out the whole queue at once. Every
 * push goes through PushLocked, which refuses events once a CLOSED one is stored, so that event
 * stays the last. The waiting flag spares an idle poll the lock. Used texts travel back through a
 * second list with its own lock, so recycling does not hold up a push.
 */
#include "core/net/transport/LinkInbox.hpp"

#include "engine/log/Log.hpp"

#include <utility>

// The caller holds lock_, so no other push comes between the check of closed_ and its store.
// Relaxed is enough for the check; the release store serves Closed(), which reads without the
// lock.
bool LinkInbox::PushLocked(LinkEvent&& event) {
    if (closed_.load(std::memory_order_relaxed)) {
        if (event.kind == LinkEvent::Kind::ERROR) {
            engine::Log::Warning("Link error after the link ended: " + event.error.ToString());
        }
        return false;
    }
    if (event.kind == LinkEvent::Kind::CLOSED) {
        closed_.store(true, std::memory_order_release);
    }
    events_.push_back(std::move(event));
    return true;
}

void LinkInbox::Push(LinkEvent event) {
    std::lock_guard guard(lock_);
    if (PushLocked(std::move(event))) {
        waiting_.store(true, std::memory_order_release);
    }
}

void LinkInbox::PushAll(std::vector<LinkEvent>& events) {
    {
        std::lock_guard guard(lock_);
        bool any = false;
        for (auto& event : events) {
            // PushLocked stands left of the ||: the other way round, the first accepted event
            // would skip the pushes after it.
            any = PushLocked(std::move(event)) || any;
        }
        if (any) {
            waiting_.store(true, std::memory_order_release);
        }
    }
    events.clear();
}

void LinkInbox::PushError(ConnectionError error) {
    LinkEvent event;
    event.kind = LinkEvent::Kind::ERROR;
    event.error = std::move(error);
    Push(std::move(event));
}

void LinkInbox::PushOpen() {
    LinkEvent event;
    event.kind = LinkEvent::Kind::OPEN;
    Push(std::move(event));
}

bool LinkInbox::PushClosed() {
    std::lock_guard guard(lock_);
    LinkEvent event;
    event.kind = LinkEvent::Kind::CLOSED;
    if (!PushLocked(std::move(event))) {
        return false;
    }
    waiting_.store(true, std::memory_order_release);
    return true;
}

namespace {
// A few texts are enough for a burst; one huge message does not keep its memory.
constexpr size_t kSpareTexts = 4;
constexpr size_t kSpareCapacity = 1 << 20;
}  // namespace

void LinkInbox::Recycle(std::vector<LinkEvent>& events) {
    {
        std::lock_guard guard(spareLock_);
        for (LinkEvent& event : events) {
            if (spares_.size() >= kSpareTexts) {
                break;
            }
            if (event.kind == LinkEvent::Kind::MESSAGE && event.text.capacity() <= kSpareCapacity) {
                event.text.clear();
                spares_.push_back(std::move(event.text));
            }
        }
    }
    events.clear();
}

std::string LinkInbox::TakeSpare() {
    std::lock_guard guard(spareLock_);
    if (spares_.empty()) {
        return {};
    }
    std::string spare = std::move(spares_.back());
    spares_.pop_back();
    return spare;
}

bool LinkInbox::TryTake(std::vector<LinkEvent>& out) {
    if (!waiting_.load(std::memory_order_acquire)) {
        return false;
    }
    std::unique_lock guard(lock_, std::try_to_lock);
    if (!guard.owns_lock()) {
        return false;  // a worker is pushing: next frame
    }
    // The queue gets the caller's empty vector and its capacity. The flag is written only under
    // lock_, so no push slips in between the swap and the reset.
    out.swap(events_);
    waiting_.store(false, std::memory_order_relaxed);
    return true;
}
