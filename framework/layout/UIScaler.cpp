/*
 * Stretches the item to this object's size, each axis on its own, and publishes the factor for the
 * reverse scalers. Nothing here runs by itself: Scale has to be called once both rectangles have
 * their size.
 */
#include "framework/layout/UIScaler.hpp"

#include "core/bus/Messenger.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/layout/UIReverseScaler.hpp"
#include "framework/popups/PopupEvent.hpp"

void UIScaler::Scale() {
    auto* target = item.Get();
    if (target == nullptr) {
        engine::Log::Warning("UIScaler on '" + gameObject()->name() + "' has no item");
        return;
    }
    const engine::Vec2 own = engine::ui::RectTransform::Of(gameObject())->size();
    const engine::Vec2 size = target->size();
    // A zero size would make the division below infinite.
    if (size.x == 0 || size.y == 0) {
        engine::Log::Warning("UIScaler on '" + gameObject()->name() + "': item has no size");
        return;
    }
    // An own size of 200x100 and an item of 400x400 give 0.5 and 0.25; the reverse scalers apply 2
    // and 4.
    const engine::Vec2 scale{own.x / size.x, own.y / size.y};
    target->SetLocalScale({scale.x, scale.y, 0.0f});
    Messenger<engine::Vec2>::Broadcast(POPUP_EVENT::SCALE_UI, scale);
    // The broadcast reaches reverse scalers already listening; those that awake later read this
    // static, which holds the latest factor of any UIScaler.
    UIReverseScaler::scale = scale;
}

void UIScaler::DescribeFields(engine::FieldList<UIScaler>& f) {
    f.Field("item", &UIScaler::item);
}
