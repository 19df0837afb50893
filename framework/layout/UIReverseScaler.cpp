#include "framework/layout/UIReverseScaler.hpp"

#include "core/bus/Messenger.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/popups/PopupEvent.hpp"

void UIReverseScaler::Awake() {
    Messenger<engine::Vec2>::AddListener(
        POPUP_EVENT::SCALE_UI, [this](engine::Vec2 value) { Scale(value); }, gameObject());
    if (scale) {
        Scale(*scale);
    }
}

void UIReverseScaler::Scale(engine::Vec2 value) {
    if (value.x == 0 || value.y == 0) {
        return;  // a collapsed item: an infinite inverse would hide the object for good
    }
    engine::ui::RectTransform::Of(gameObject())->SetLocalScale({1.0f / value.x, 1.0f / value.y, 0.0f});
}
