/*
 * Counts detached threads from before their creation until their body is destroyed. Start raises
 * the count, the ending thread lowers it under the same mutex and wakes WaitForAll.
 */
#include "core/net/transport/LinkThreads.hpp"

#include "engine/log/Log.hpp"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace {

struct Registry {
    std::mutex mutex;
    std::condition_variable ended;
    size_t live = 0;
};

// Never destroyed: a detached worker may end while the process runs its static destructors.
Registry& R() {
    static Registry* registry = new Registry();
    return *registry;
}

}  // namespace

void LinkThreads::Start(std::function<void()> body) {
    Registry& registry = R();
    {
        std::lock_guard lock(registry.mutex);
        // Counted before the thread exists, so a WaitForAll right after Start cannot see zero too
        // early.
        ++registry.live;
    }
    try {
        std::thread([body = std::move(body)]() mutable {
            try {
                body();
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("Link thread failed: ") + e.what());
            }
            // what the body kept alive goes before the thread counts as ended
            body = nullptr;
            Registry& r = R();
            std::lock_guard lock(r.mutex);
            --r.live;
            r.ended.notify_all();
        }).detach();
    } catch (...) {
        // No thread came up to lower the count, so it is taken back here before the caller gets
        // the exception.
        std::lock_guard lock(registry.mutex);
        --registry.live;
        throw;
    }
}

size_t LinkThreads::Live() {
    std::lock_guard lock(R().mutex);
    return R().live;
}

bool LinkThreads::WaitForAll(std::chrono::milliseconds timeout) {
    Registry& registry = R();
    std::unique_lock lock(registry.mutex);
    // At the time-out the result is whatever the condition says then; with no live thread it
    // returns without waiting.
    return registry.ended.wait_for(lock, timeout, [&] { return registry.live == 0; });
}
