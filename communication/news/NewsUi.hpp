/*
 * Each helper takes a raw pointer and treats null as nothing to do: setters return quietly, Shown
 * says false and Alive gives an empty list. The component overload of SetActive forwards to the
 * scene object one, so both share its check of the current state.
 */
#pragma once
// Small null-safe helpers of the news and support windows: their template fields may be left unset.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <functional>
#include <string_view>

namespace NewsUi {

inline void SetActive(engine::SceneObject* object, bool active) {
    // The flag compared is the object's own, not its parents', so a repeated call with the same
    // value never reaches the engine.
    if (object != nullptr && object->activeSelf() != active) {
        object->SetActive(active);
    }
}

inline void SetActive(engine::Component* component, bool active) {
    if (component != nullptr) {
        SetActive(component->gameObject(), active);
    }
}

inline bool Shown(const engine::SceneObject* object) {
    return object != nullptr && object->activeSelf();
}

inline void SetText(AbstractText* text, std::string_view value) {
    if (text != nullptr) {
        text->SetText(value);
    }
}

inline void Bind(SingleActionButton* button, std::function<void()> action) {
    if (button != nullptr) {
        button->SetOnClick(std::move(action));
    }
}

// Destroys every child of the container.
inline void Clear(engine::SceneObject* container) {
    if (container == nullptr) {
        return;
    }
    for (auto* child : container->children()) {
        engine::Object::Destroy(child);
    }
}

// The children not yet destroyed.
inline std::vector<engine::SceneObject*> Alive(const engine::SceneObject* container) {
    std::vector<engine::SceneObject*> out;
    if (container != nullptr) {
        for (auto* child : container->children()) {
            // A container can still list a child that has been destroyed, so a count or layout
            // made after Clear should use this list rather than children().
            if (child->IsAlive()) {
                out.push_back(child);
            }
        }
    }
    return out;
}

}  // namespace NewsUi
