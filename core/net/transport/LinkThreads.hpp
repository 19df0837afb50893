#pragma once
// The link's worker threads (TCP connect, reader and writer; WebSocket I/O). They are detached, because
// whoever ends a link must never wait for them (a reader may be the one closing it, and a name lookup
// cannot be interrupted); each keeps what it uses alive on its own. The count lets tests and process
// shutdown wait until every one has ended.
#include <chrono>
#include <cstddef>
#include <functional>

class LinkThreads {
public:
    // Throws std::system_error when no thread can be created.
    static void Start(std::function<void()> body);
    static size_t Live();
    // True when no worker is left within the time.
    static bool WaitForAll(std::chrono::milliseconds timeout);
};
