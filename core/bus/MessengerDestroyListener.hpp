#pragma once
// Removes an owner's bus listeners when the owner is destroyed. At most one per object; the bus attaches it.
#include "engine/runtime/Component.hpp"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

class MessengerDestroyListener : public engine::Component {
public:
    MessengerDestroyListener() { onDestroyActions.reserve(1); }
    ~MessengerDestroyListener() override;

    // The object's listener component, attached first if it has none.
    static MessengerDestroyListener& For(engine::SceneObject& owner);

    void AddOnDestroyAction(std::function<void()> action);
    void OnDestroy() override;
    std::string TypeName() const override { return "MessengerDestroyListener"; }

    // Removal actions in the order they were added.
    std::vector<std::function<void()>> onDestroyActions;

private:
    void RunActions();
};
