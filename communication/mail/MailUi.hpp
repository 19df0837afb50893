#pragma once
// Null-safe helpers of the mail windows: their template fields may be left unset.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/text/LocalizationHelper.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <functional>
#include <string_view>

namespace MailAndReports::Ui {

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

inline bool Shown(const engine::SceneObject* object) { return object != nullptr && object->activeSelf(); }

inline void SetText(AbstractText* text, std::string_view value) {
    if (text != nullptr) {
        text->SetText(value);
    }
}

inline void SetPhrase(AbstractText* text, std::string_view key) {
    if (text != nullptr) {
        text->SetText(LocalizationHelper::GetLocalizedText(key));
    }
}

inline void Bind(SingleActionButton* button, std::function<void()> action) {
    if (button != nullptr) {
        button->SetOnClick(std::move(action));
    }
}

inline void MoveTo(engine::Component* component, engine::Vec2 anchored) {
    if (component != nullptr) {
        if (auto* rect = engine::ui::RectTransform::Of(component->gameObject())) {
            rect->SetAnchoredPosition(anchored);
        }
    }
}

}  // namespace MailAndReports::Ui
