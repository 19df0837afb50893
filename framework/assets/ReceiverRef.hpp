#pragma once
// A receiver of an asset answer held until the answer comes: a component receiver reads as gone once it is
// destroyed; an action wrapper is owned.
#include "engine/runtime/Object.hpp"

#include <memory>

template <class Receiver>
class ReceiverRef {
public:
    ReceiverRef() = default;
    explicit ReceiverRef(Receiver* receiver) : ptr_(receiver) {
        if (auto* object = dynamic_cast<engine::Object*>(receiver)) {
            token_ = object->GetToken();
        }
    }
    explicit ReceiverRef(std::shared_ptr<Receiver> owned) : ptr_(owned.get()), owned_(std::move(owned)) {}

    Receiver* Get() const { return token_ && !token_->alive ? nullptr : ptr_; }

private:
    Receiver* ptr_ = nullptr;
    std::shared_ptr<engine::LifeToken> token_;
    std::shared_ptr<Receiver> owned_;
};
