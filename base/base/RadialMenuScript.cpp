#include "base/base/RadialMenuScript.hpp"

#include "base/base/BaseScript.hpp"
#include "core/bus/Messenger.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Object.hpp"
#include "framework/popups/PopupEvent.hpp"

#include <exception>

void RadialMenuScript::Awake() {
    Messenger<>::AddListener(
        POPUP_EVENT::ON_BACKGROUND_CLICKED, [this] { HideButtons(); }, gameObject());
    Messenger<>::AddListener(
        Base::BaseScript::BASE_EVENTS::BUILDING_MENU_INSTANTIATE, [this] { HideButtons(); }, gameObject());
}

void RadialMenuScript::InitItems(const BuildingCellView& view, std::function<void()> onCloseAction) {
    cellId = view.cellId;
    OnDestroyAction = std::move(onCloseAction);
}

void RadialMenuScript::HideButtons() {
    if (hiding_) {
        return;
    }
    hiding_ = true;
    engine::Object::Destroy(gameObject());
}

void RadialMenuScript::OnDestroy() {
    if (!OnDestroyAction) {
        return;
    }
    auto action = std::move(OnDestroyAction);
    OnDestroyAction = nullptr;
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Radial menu close action failed: ") + e.what());
    }
}
