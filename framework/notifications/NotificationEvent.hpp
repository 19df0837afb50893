#pragma once
// A change event of one badge kind: handlers take the new count and run in the order they were added.
// The list is replaced as a whole on every change, so a handler added or removed while the event is being
// raised takes effect from the next raise.
#include "core/bus/Callback.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class NotificationEvent {
public:
    using Handler = Callback<void(std::int32_t)>;

    void Add(Handler handler) {
        auto next = handlers_ ? std::make_shared<std::vector<Handler>>(*handlers_)
                              : std::make_shared<std::vector<Handler>>();
        next->push_back(std::move(handler));
        handlers_ = std::move(next);
    }
    // The last one added of equal handlers goes; an unknown handler is ignored.
    void Remove(const Handler& handler) {
        if (!handlers_) {
            return;
        }
        for (auto it = handlers_->rbegin(); it != handlers_->rend(); ++it) {
            if (*it == handler) {
                auto next = std::make_shared<std::vector<Handler>>(*handlers_);
                next->erase(next->begin() + (handlers_->rend() - it - 1));
                handlers_ = next->empty() ? nullptr : std::move(next);
                return;
            }
        }
    }
    void Raise(std::int32_t count) const {
        const auto snapshot = handlers_;  // keeps the list alive if a handler changes it
        if (!snapshot) {
            return;
        }
        for (const auto& handler : *snapshot) {
            handler(count);
        }
    }
    std::size_t HandlerCount() const { return handlers_ ? handlers_->size() : 0; }

private:
    std::shared_ptr<const std::vector<Handler>> handlers_;
};
