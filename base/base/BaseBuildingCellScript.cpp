#include "base/base/BaseBuildingCellScript.hpp"

#include "base/base/BaseScript.hpp"
#include "base/base/MiningAnimationView.hpp"
#include "core/net/JsonHelper.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/TemplateLoader.hpp"

namespace Base {

namespace {

bool KnownState(CELL_STATE state) {
    const auto value = static_cast<int>(state);
    return value >= static_cast<int>(CELL_STATE::UNKNOWN) && value <= static_cast<int>(CELL_STATE::SPECIAL);
}

}  // namespace

void BaseBuildingCellScript::InitItems(const BuildingCellView& view) {
    if (!currentView || currentView->url != view.url) {
        if (!view.url.empty() && imageComponent.Get() != nullptr) {
            imageComponent.Get()->SetUrl(view.url, [this] {
                if (auto* image = imageComponent.Get(); image != nullptr && image->GetSprite()) {
                    image->SetNativeSize();
                }
            });
        }
    }
    currentView = view;
    waitBuildUpdate = false;
    if (!view.state) {
        return;
    }
    const CELL_STATE state = view.state->currentState;
    if (!KnownState(state)) {
        // a state from a newer server: keep what the cell shows
        engine::Log::Warning("Unknown cell state " + std::to_string(static_cast<int>(state)) + " for cell " +
                             std::to_string(view.cellId));
        return;
    }
    ApplyState(state);
}

void BaseBuildingCellScript::ApplyState(CELL_STATE state) {
    auto* old = buildingState.second.Get();
    if (buildingState.first != state && old != nullptr) {
        // a construction site plays its own end and removes itself
        if (buildingState.first != CELL_STATE::UPGRADE) {
            engine::Object::Destroy(old);
        }
        buildingState = {CELL_STATE::EMPTY, nullptr};
    }
    switch (state) {
        case CELL_STATE::IDLE:
        case CELL_STATE::UPGRADE:
            buildingState = {state, StateObject(state, 0)};
            break;
        case CELL_STATE::MINING: {
            auto mining = JsonHelper::ToObject<MiningAnimationView>(currentView->state->stateJson);
            const int index = mining ? static_cast<int>(mining->type) : -1;
            buildingState = {state, StateObject(state, index)};
            break;
        }
        default:
            break;
    }
}

engine::SceneObject* BaseBuildingCellScript::StateObject(CELL_STATE state, int index) {
    if (buildingState.first == state) {
        if (auto* live = buildingState.second.Get()) {
            return live;
        }
    }
    if (owner == nullptr) {
        return nullptr;
    }
    auto prefab = owner->GetAnimationPrefab(state, index);
    if (!prefab) {
        return nullptr;
    }
    engine::SceneObject* parent = imageComponent.Get() ? imageComponent.Get()->gameObject() : gameObject();
    return engine::TemplateLoader::Instantiate(*prefab, parent);
}

}  // namespace Base
