#pragma once
// One building cell of the base: its building picture and, under it, the object of its current state;
// a tap opens the cell's radial menu.
#include "base/base/BaseAnimType.hpp"
#include "base/base/BuildingCellView.hpp"
#include "base/base/CellState.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <optional>
#include <string>
#include <utility>

namespace engine {
template <class T>
class FieldList;
}

namespace Base {

class BaseScript;
class BuildAnimationScript;

class BaseBuildingCellScript : public engine::Component {
public:
    engine::Ref<ComponentSpriteScript> imageComponent;
    engine::Ref<SingleActionButton> button;
    std::optional<BuildingCellView> currentView;
    std::pair<CELL_STATE, engine::Ref<engine::SceneObject>> buildingState{CELL_STATE::UNKNOWN, nullptr};
    engine::Ref<engine::SceneObject> menu;
    BASE_ANIM_TYPE animType = BASE_ANIM_TYPE::UNKNOWN;
    engine::Ref<BuildAnimationScript> buildAnimScript;
    bool waitBuildUpdate = false;
    // The scene controller that holds the state templates; none in a cell without a scene.
    BaseScript* owner = nullptr;
    std::int32_t cellId = -1;

    void Awake() override;

    void InitItems(const BuildingCellView& view);
    bool CanShowBuildingActions() const;
    void OnCellClicked();
    void SetWaitUpdate() { waitBuildUpdate = true; }
    void ShowSpriteAnimation(BASE_ANIM_TYPE type, bool show);

    std::string TypeName() const override { return "Base::BaseBuildingCellScript"; }
    static void DescribeFields(engine::FieldList<BaseBuildingCellScript>& f);

private:
    void ApplyState(CELL_STATE state);
    void SwitchOffAnimation(CELL_STATE state);
    // The live state object of that state, or a new one from the state's template at index under the
    // picture (none when the template does not exist).
    engine::SceneObject* StateObject(CELL_STATE state, int index);
    engine::SceneObject* NewStateObject(CELL_STATE state, int index);
};

}  // namespace Base
