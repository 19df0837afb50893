#pragma once
// One worker thread for file and decoding work that must not stall the frame (opening bundles, writing the
// bundle cache, decoding downloaded pictures). Jobs run in the order given; a job hands its result to the
// main thread with Runtime::Post.
#include <functional>

namespace engine {

class BackgroundQueue {
public:
    static void Run(std::function<void()> job);
    // Runs work on the worker, then done(result) on the main thread in a later frame.
    template <class Work, class Done>
    static void RunThen(Work work, Done done);
    // Blocks until every job given so far has run (tests, shutdown).
    static void Drain();
};

}  // namespace engine

#include "engine/runtime/Runtime.hpp"

#include <memory>
#include <utility>

template <class Work, class Done>
void engine::BackgroundQueue::RunThen(Work work, Done done) {
    Run([work = std::move(work), done = std::move(done)]() mutable {
        auto result = std::make_shared<decltype(work())>(work());
        Runtime::Post([done = std::move(done), result]() mutable { done(std::move(*result)); });
    });
}
