/*
 * Keeps received envelopes in a vector under one mutex; adding an entry wakes the waiters, which
 * scan the vector again.
 */
#include "tools/devserver/EnvelopeLog.hpp"

#include <algorithm>

namespace Dev {

void EnvelopeLog::Add(Entry entry) {
    {
        std::lock_guard lock(mutex_);
        entries_.push_back(std::move(entry));
    }
    added_.notify_all();
}

std::vector<EnvelopeLog::Entry> EnvelopeLog::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

size_t EnvelopeLog::Count(int commandFamily, int command) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.envelope.commandFamily == commandFamily && e.envelope.command == command;
    }));
}

// Each wake-up counts matches from the start, so a Clear during the wait also resets the count.
// With occurrence 2 and entries A, B, A, a wait for A returns the third entry; occurrence 0 never
// matches and runs into the timeout.
std::optional<EnvelopeLog::Entry> EnvelopeLog::WaitFor(int commandFamily, int command,
                                                       std::chrono::milliseconds timeout,
                                                       size_t occurrence) const {
    std::unique_lock lock(mutex_);
    std::optional<Entry> found;
    added_.wait_for(lock, timeout, [&] {
        size_t seen = 0;
        for (const auto& e : entries_) {
            if (e.envelope.commandFamily == commandFamily && e.envelope.command == command &&
                ++seen == occurrence) {
                // Copied while the lock is held, since later adds may move the entries.
                found = e;
                return true;
            }
        }
        return false;
    });
    return found;
}

void EnvelopeLog::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace Dev
