#pragma once
// Work a sandbox service answers with in a later frame, on the main thread, as a real service would;
// nothing runs once the owner (and with it this member) is gone.
#include "engine/runtime/Runtime.hpp"

#include <functional>
#include <memory>
#include <utility>

namespace engine {

class LaterFrame {
public:
    LaterFrame() = default;
    LaterFrame(const LaterFrame&) = delete;
    LaterFrame& operator=(const LaterFrame&) = delete;
    ~LaterFrame() = default;

    void Post(std::function<void()> work) {
        Runtime::Post([alive = std::weak_ptr<bool>(alive_), work = std::move(work)] {
            if (!alive.expired()) {
                work();
            }
        });
    }

private:
    // Expires with this member.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
