/*
 * Wraps common widget calls in null checks, so a caller can pass the result of an unset reference
 * straight in.
 */
#pragma once
// Null-safe helpers for windows whose template fields may be left unset.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <functional>
#include <string_view>

namespace Widgets {

inline void SetActive(engine::SceneObject* object, bool active) {
    // Compares the object's own switch, not its parents', and skips the call when nothing would
    // change.
    if (object != nullptr && object->activeSelf() != active) {
        object->SetActive(active);
    }
}

inline void SetActive(engine::Component* component, bool active) {
    if (component != nullptr) {
        SetActive(component->gameObject(), active);
    }
}

inline void SetText(AbstractText* text, std::string_view value) {
    if (text != nullptr) {
        text->SetText(value);
    }
}

inline void Bind(SingleActionButton* button, std::function<void()> action, bool withSound = true) {
    if (button != nullptr) {
        // A null button is skipped, but an empty action still reaches SetOnClick, which removes
        // the old listeners and sets withSound.
        button->SetOnClick(std::move(action), withSound);
    }
}

inline void SetInteractable(SingleActionButton* button, bool interactable) {
    if (button != nullptr) {
        button->SetInteractable(interactable);
    }
}

}  // namespace Widgets
