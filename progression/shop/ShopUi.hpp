#pragma once
// Null-safe helpers of the shop's windows and cards: their template fields may be left unset.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <functional>
#include <optional>
#include <string_view>

namespace Shop::Ui {

inline void SetActive(engine::SceneObject* object, bool active) {
    if (object != nullptr && object->activeSelf() != active) {
        object->SetActive(active);
    }
}

inline void SetActive(const engine::Component* component, bool active) {
    if (component != nullptr) {
        SetActive(component->gameObject(), active);
    }
}

// The parent object of a component (the badge around a label, the timer panel around its text).
inline engine::SceneObject* ParentOf(const engine::Component* component) {
    return component != nullptr ? component->gameObject()->parent() : nullptr;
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

// Destroys every child of the object (at the end of the frame).
inline void Clear(engine::SceneObject* object) {
    if (object == nullptr) {
        return;
    }
    for (engine::SceneObject* child : object->children()) {
        engine::Object::Destroy(child);
    }
}

}  // namespace Shop::Ui
