/*
 * Runs queued closures one after another on a single thread that starts with the first use. The
 * mutex guards the deque and both flags; the loop releases it while a job runs, so a job may queue
 * further jobs. Waiting for an empty queue has its own condition variable, which the loop signals
 * once nothing is left.
 */
#include "engine/assets/BackgroundQueue.hpp"

#include "engine/log/Log.hpp"

#include <fmt/format.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {

namespace {

class Worker {
public:
    Worker() {
        // Touch the runtime's posted-work queue first, so it is built before and destroyed after this worker.
        Runtime::Post([] {});
        thread_ = std::thread([this] { Loop(); });
    }
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    void Add(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_all();
    }

    // Must not be called from a job: busy_ stays true until that job returns, so the wait would
    // never end.
    void Drain() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    }

private:
    void Loop() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            // Stop is tested before the queue, so jobs still waiting at destruction are dropped;
            // only the running one is finished.
            if (stop_) {
                return;
            }
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            lock.unlock();
            try {
                job();
            } catch (const std::exception& e) {
                Log::Error(fmt::format("Background job failed: {}", e.what()));
            }
            lock.lock();
            busy_ = false;
            if (jobs_.empty()) {
                idle_.notify_all();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

Worker& W() {
    static Worker worker;
    return worker;
}

}  // namespace

void BackgroundQueue::Run(std::function<void()> job) {
    W().Add(std::move(job));
}

void BackgroundQueue::Drain() {
    W().Drain();
}

}  // namespace engine
