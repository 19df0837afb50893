#include "base/base/BaseScript.hpp"

#include "base/base/BaseBuildingCellScript.hpp"
#include "base/base/BuildingBuffer.hpp"
#include "core/bus/Messenger.hpp"
#include "core/net/BufferExtension.hpp"
#include "core/net/CommandFamily.hpp"
#include "core/startup/SCENE.hpp"
#include "core/startup/SceneExtension.hpp"
#include "core/state/DataScript.hpp"
#include "engine/log/Log.hpp"
#include "framework/popups/PopupEvent.hpp"
#include "world/world/WorldCommand.hpp"

namespace Base {

void BaseScript::Awake() {
    if (instance != nullptr) {
        return;
    }
    instance = this;
    if (auto* parent = buildingCellsParent.Get()) {
        std::int32_t id = 0;
        for (auto* child : parent->children()) {
            auto* cell = child->GetComponent<BaseBuildingCellScript>();
            if (cell != nullptr) {
                cell->owner = this;
                cell->cellId = id;
                cells[id] = cell;
            }
            ++id;
        }
    }
    for (auto& entry : animationsInspector) {
        animationPrefabs[entry.state] = std::move(entry.prefabs);
    }
    animationsInspector.clear();
    Messenger<std::shared_ptr<BaseView>>::AddListener(
        BUILDING_COMMAND::BASE, [this](const std::shared_ptr<BaseView>& view) { InitItems(view); },
        gameObject());
    Messenger<std::shared_ptr<BuildingCellView>>::AddListener(
        BUILDING_COMMAND::UPDATE_BUILDING_INFO,
        [this](const std::shared_ptr<BuildingCellView>& view) { UpdateBuildingInfo(view); }, gameObject());
    Messenger<bool>::AddListener(
        WORLD_COMMAND::IS_USER_IN_SANDBOX, [this](bool sandbox) { UserInSandbox(sandbox); }, gameObject());
}

void BaseScript::Start() {
    if (instance != this || started_) {
        return;
    }
    started_ = true;
    BuildingBuffer::GetUserBase();
    // through the generic sender: the base library does not link the world feature
    BufferExtension::Send(COMMAND_FAMILY::WORLD, WORLD_COMMAND::IS_USER_IN_SANDBOX);
}

void BaseScript::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void BaseScript::InitItems(const std::shared_ptr<BaseView>& view) {
    if (!view) {
        engine::Log::Error("Null view!");
        return;
    }
    for (const auto& cellView : view->cellViews) {
        auto found = cells.find(cellView.cellId);
        if (found == cells.end() || found->second == nullptr) {
            engine::Log::Error("Can`t find cell with id: " + std::to_string(cellView.cellId));
            continue;
        }
        found->second->InitItems(cellView);
    }
    StartTask(ReportLoaded());
    DataScript::LobbyLoaded();
}

void BaseScript::UpdateBuildingInfo(const std::shared_ptr<BuildingCellView>& view) {
    if (!view) {
        engine::Log::Error("Null view!");
        return;
    }
    auto found = cells.find(view->cellId);
    if (found != cells.end() && found->second != nullptr) {
        found->second->InitItems(*view);
    }
}

void BaseScript::UserInSandbox(bool sandbox) {
    if (auto* button = provinceSceneButton.Get()) {
        button->SetInteractable(!sandbox);
    }
    const bool first = firstInit;
    firstInit = false;
    if (sandbox && !first) {
        SceneExtension::Load(SCENE::WORLD());
    }
}

std::shared_ptr<engine::Template> BaseScript::GetAnimationPrefab(CELL_STATE state, int index) const {
    auto found = animationPrefabs.find(state);
    if (found == animationPrefabs.end() || index < 0 ||
        static_cast<std::size_t>(index) >= found->second.size()) {
        return nullptr;
    }
    return found->second[static_cast<std::size_t>(index)];
}

engine::Task BaseScript::ReportLoaded() {
    co_await engine::WaitSeconds{1.0};
    Messenger<>::Broadcast(POPUP_EVENT::SCENE_LOADED);
}

}  // namespace Base
