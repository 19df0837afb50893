#pragma once
// Every envelope the server received, in arrival order; filled on the server's thread, read and
// waited on by tests on theirs.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "tools/devserver/Envelope.hpp"
#include "tools/devserver/TransportKind.hpp"

namespace Dev {

class EnvelopeLog {
public:
    struct Entry {
        TransportKind transport = TransportKind::TCP;
        uint64_t sessionId = 0;
        Envelope envelope;
    };

    void Add(Entry entry);
    std::vector<Entry> Entries() const;
    size_t Count(int commandFamily, int command) const;
    // Waits until at least `occurrence` envelopes of that family and command were received and returns
    // the occurrence-th (1 is the first); none after the timeout.
    std::optional<Entry> WaitFor(int commandFamily, int command, std::chrono::milliseconds timeout,
                                 size_t occurrence = 1) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable added_;
    std::vector<Entry> entries_;
};

}  // namespace Dev
