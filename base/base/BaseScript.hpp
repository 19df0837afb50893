#pragma once
// The base scene's controller: asks for the base, draws every cell of the reply, redraws single cells
// on pushes and reports the scene ready.
#include "base/base/BaseView.hpp"
#include "base/base/BuildingCellView.hpp"
#include "base/base/CellState.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/Button.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Base {

class BaseBuildingCellScript;

class BaseScript : public engine::Component {
public:
    struct AnimationPrefabs {
        CELL_STATE state = CELL_STATE::UNKNOWN;
        std::vector<std::shared_ptr<engine::Template>> prefabs;
    };

    static inline BaseScript* instance = nullptr;

    engine::Ref<engine::SceneObject> buildingCellsParent;
    std::map<std::int32_t, BaseBuildingCellScript*> cells;
    std::vector<AnimationPrefabs> animationsInspector;
    std::map<CELL_STATE, std::vector<std::shared_ptr<engine::Template>>> animationPrefabs;
    engine::Ref<engine::ui::Button> provinceSceneButton;
    bool firstInit = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitItems(const std::shared_ptr<BaseView>& view);
    void UpdateBuildingInfo(const std::shared_ptr<BuildingCellView>& view);
    void UserInSandbox(bool sandbox);
    std::shared_ptr<engine::Template> GetAnimationPrefab(CELL_STATE state, int index) const;

    std::string TypeName() const override { return "Base::BaseScript"; }

private:
    engine::Task ReportLoaded();
    bool started_ = false;
};

}  // namespace Base
