#pragma once
// Null-safe helpers of the progression windows: their template fields may be left unset.
#include "core/state/UserBuffer.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/notifications/UINotificationsManager.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "framework/widgets/Ui.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace Progression::Ui {

using ::Ui::Bind;
using ::Ui::SetActive;
using ::Ui::SetInteractable;
using ::Ui::SetText;
using ::Ui::Shown;

// Loads the address when there is one; an empty address leaves the picture as the template shows it.
inline void Load(ComponentSpriteScript* sprite, const std::string& url, std::function<void()> onSet = {}) {
    if (sprite != nullptr && !url.empty()) {
        sprite->SetUrl(url, std::move(onSet));
    }
}

// Loads the address and sizes the picture to its sprite once it arrives.
inline void LoadNative(ComponentSpriteScript* sprite, const std::string& url) {
    if (sprite != nullptr && !url.empty()) {
        engine::Ref<ComponentSpriteScript> ref(sprite);
        sprite->SetUrl(url, [ref] {
            if (auto* s = ref.Get()) {
                s->SetNativeSize();
            }
        });
    }
}

inline void SetHeight(engine::SceneObject* object, float height) {
    if (auto* rect = object ? engine::ui::RectTransform::Of(object) : nullptr) {
        rect->SetSizeDelta({rect->sizeDelta().x, height});
    }
}

// The name a popup's named countdowns carry: its object and its kind.
inline std::string TimerName(const engine::Component& component) {
    return component.gameObject()->name() + " (" + component.TypeName() + ")";
}

// Asks for the badge counters and the HUD events, which a collection may have changed.
inline void AskHudState() {
    UINotificationsManager::GetNotifications();
    UserBuffer::GetUserEvents();
}

}  // namespace Progression::Ui
