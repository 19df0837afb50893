#pragma once
// One building cell of the base: its building picture and, under it, the object of its current state.
#include "base/base/BuildingCellView.hpp"
#include "base/base/CellState.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"

#include <optional>
#include <string>
#include <utility>

namespace Base {

class BaseScript;

class BaseBuildingCellScript : public engine::Component {
public:
    engine::Ref<ComponentSpriteScript> imageComponent;
    std::optional<BuildingCellView> currentView;
    std::pair<CELL_STATE, engine::Ref<engine::SceneObject>> buildingState{CELL_STATE::UNKNOWN, nullptr};
    bool waitBuildUpdate = false;
    // The scene controller that holds the state templates; none in a cell without a scene.
    BaseScript* owner = nullptr;
    std::int32_t cellId = -1;

    void InitItems(const BuildingCellView& view);
    void SetWaitUpdate() { waitBuildUpdate = true; }

    std::string TypeName() const override { return "Base::BaseBuildingCellScript"; }

private:
    void ApplyState(CELL_STATE state);
    // The live state object, or a new one from the state's template at index under the picture.
    engine::SceneObject* StateObject(CELL_STATE state, int index);
};

}  // namespace Base
