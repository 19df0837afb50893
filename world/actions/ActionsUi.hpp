#pragma once
// Null-safe helpers of the map's popups, beside the army windows' ones: a template field may be unset.
#include "base/army/ArmyUi.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"

#include <string>

namespace ActionsUi {

using Army::Ui::Bind;
using Army::Ui::SetActive;
using Army::Ui::SetInteractable;
using Army::Ui::SetText;

// An empty address keeps the template's picture.
inline void LoadSprite(ComponentSpriteScript* component, const std::string& url) {
    if (component != nullptr && !url.empty()) {
        component->SetUrl(url);
    }
}

// The parent object of a component (the frame a text sits in), or nullptr.
inline engine::SceneObject* ParentOf(engine::Component* component) {
    return component != nullptr ? component->gameObject()->parent() : nullptr;
}

// Every direct child's image and text of the object takes the colour.
void TintChildren(engine::SceneObject* object, engine::Color color);

// "#RRGGBBAA" as a colour; white when it does not parse.
engine::Color HexColor(const std::string& hex);

}  // namespace ActionsUi
