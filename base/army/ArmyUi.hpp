#pragma once
// Small null-safe helpers shared by the army windows: their template fields may be left unset.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>

namespace Army::Ui {

inline void SetActive(engine::SceneObject* object, bool active) {
    if (object != nullptr && object->activeSelf() != active) {
        object->SetActive(active);
    }
}

inline void SetActive(engine::Component* component, bool active) {
    if (component != nullptr) {
        SetActive(component->gameObject(), active);
    }
}

// The done part of a countdown, 1 - left / total; a total of 0 or less counts as done (never NaN).
inline float DoneFraction(std::int64_t timeLeft, std::int64_t totalTime) {
    if (totalTime <= 0) {
        return 1.0F;
    }
    const double done = 1.0 - static_cast<double>(timeLeft) / static_cast<double>(totalTime);
    return static_cast<float>(std::clamp(done, 0.0, 1.0));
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

inline void SetInteractable(SingleActionButton* button, bool interactable) {
    if (button != nullptr) {
        button->SetInteractable(interactable);
    }
}

}  // namespace Army::Ui
