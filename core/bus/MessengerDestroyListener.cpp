#include "core/bus/MessengerDestroyListener.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"

#include <exception>
#include <utility>

MessengerDestroyListener::~MessengerDestroyListener() {
    // An object destroyed before it was ever active gets no OnDestroy; its listeners must still go.
    RunActions();
}

MessengerDestroyListener& MessengerDestroyListener::For(engine::SceneObject& owner) {
    if (auto* existing = owner.GetComponent<MessengerDestroyListener>()) {
        return *existing;
    }
    return *owner.AddComponent<MessengerDestroyListener>();
}

void MessengerDestroyListener::AddOnDestroyAction(std::function<void()> action) {
    onDestroyActions.push_back(std::move(action));
}

void MessengerDestroyListener::OnDestroy() {
    RunActions();
}

void MessengerDestroyListener::RunActions() {
    auto actions = std::move(onDestroyActions);
    onDestroyActions.clear();
    for (auto& action : actions) {
        if (!action) {
            continue;
        }
        // One failed removal must not leave the owner's other listeners pointing at a dead object.
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error(fmt::format("Removing a listener of a destroyed object failed: {}", e.what()));
        }
    }
}
