#pragma once
// Small null-safe helpers the hero windows share: a template field may be left unset.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/Label.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace Hero::Ui {

inline void SetActive(engine::SceneObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

inline void SetActive(engine::Component* component, bool active) {
    if (component != nullptr) {
        component->gameObject()->SetActive(active);
    }
}

inline void SetText(engine::ui::Label* label, std::string_view text) {
    if (label != nullptr) {
        label->SetText(std::string(text));
    }
}

// An empty address keeps the template's picture.
inline void LoadSprite(ComponentSpriteScript* component, const std::string& url) {
    if (component != nullptr && !url.empty()) {
        component->SetUrl(url);
    }
}

inline void Bind(SingleActionButton* button, std::function<void()> action) {
    if (button != nullptr) {
        button->SetOnClick(std::move(action));
    }
}

}  // namespace Hero::Ui
