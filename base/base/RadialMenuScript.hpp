#pragma once
// The menu that opens around a tapped building cell: the building's name and level on top and one round
// button per action the server allows, flying out from the centre one after another along a fan of angles
// and back in when the menu closes (a tap on the map background, another cell's menu opening, a button
// pressed). When it is gone it tells its cell.
#include "base/base/BuildingActions.hpp"
#include "base/base/BuildingCellView.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

namespace Tutorial {
class TutorialComponent;
}

class RadialMenuScript : public engine::Component {
public:
    struct BuildingActionsSprites {
        BUILDING_ACTIONS action = BUILDING_ACTIONS::UNKNOWN;
        std::shared_ptr<engine::Sprite> sprite;
    };

    engine::Ref<engine::SceneObject> buttonsContainer;
    std::shared_ptr<engine::Template> buttonPrefab;
    engine::Ref<engine::ui::Label> buildingTitleText;
    engine::Ref<engine::ui::Label> buildingLevelText;
    engine::Ref<engine::SceneObject> buildingNameBackgroundGO;
    std::vector<BuildingActionsSprites> buttonSprites;
    std::map<BUILDING_ACTIONS, std::shared_ptr<engine::Sprite>> sprites;
    std::vector<engine::Ref<engine::ui::CanvasGroup>> canvasGroups;
    std::vector<engine::Ref<engine::ui::RectTransform>> transforms;
    std::function<void()> OnDestroyAction;
    std::int32_t cellId = -1;
    float deltaAngle = 30.0f;
    float distanceFromCenter = 100.0f;
    float speed = 200.0f;
    float showDelayPerButton = 0.2f;
    bool isShowingAnimActive = false;
    // The buttons' tutorial markers, marked ready once the buttons have arrived.
    std::vector<engine::Ref<Tutorial::TutorialComponent>> tutorialComponents;

    static constexpr const char* SORTING_LAYER = "Base_Actions_Btns";

    void Awake() override;
    void OnDestroy() override;

    void InitItems(const BuildingCellView& view, std::function<void()> onCloseAction);
    // Starts the closing animation; the menu destroys itself at its end.
    void HideButtons();

    // Where button index of a menu of actionCount actions flies to, in the menu's local units.
    engine::Vec2 ButtonTarget(int index, int actionCount) const;

    std::string TypeName() const override { return "RadialMenuScript"; }
    static void DescribeFields(engine::FieldList<RadialMenuScript>& f);

private:
    void AddTutorialMarker(engine::SceneObject& button, BUILDING_ACTIONS action, std::int32_t cell);
    engine::Task FlyOut(int actionCount);
    engine::Task FlyIn();
    void SetAlpha(size_t index, float alpha);
};
