/*
 * Declares the scouting popup: references to its widgets, the steps that fill them from a
 * ScoutFeatureView, and the handlers behind its buttons and timer. InitItems is the entry point
 * and calls the Set methods in turn; SetInfo starts the timer by way of SetTimer, and
 * OnUpdateAction and UpdatePopup are then called from its callbacks.
 */
#pragma once
// The scouting popup: the target in the picture block, the wood and ore price, the chance of success, a
// running cooldown with its progress, or the building to build first; one of two buttons scouts.
#include "engine/runtime/Object.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "world/actions/MainImageGroupScript.hpp"
#include "world/world/ScoutFeatureView.hpp"

#include <cstdint>
#include <memory>
#include <string>

// A declaration is enough for the Ref below; code that calls into the row needs its full header.
class RequieredBuildingItemScript;

namespace engine {
template <class T>
class FieldList;
}

class ScoutFeatureInfoScript : public Popup<ScoutFeatureView> {
public:
    // SetBackgroundSize changes its height and position and keeps the width it has.
    engine::Ref<engine::ui::RectTransform> backgroundRT;
    engine::Ref<engine::ui::RectTransform> requierementsRT;
    engine::Ref<MainImageGroupScript> mainImageGroupScript;
    engine::Ref<AbstractText> ownerNameText;
    engine::Ref<engine::SceneObject> ownerGroupGO;
    engine::Ref<AbstractText> timerText;
    engine::Ref<engine::SceneObject> timerGroupGO;
    // A slider the player cannot move.
    engine::Ref<engine::ui::Slider> progress;
    // Shares its place with timerGroupGO: this group shows when remainTime is -1, the timer group
    // otherwise, and neither while a building is required.
    engine::Ref<engine::SceneObject> priceGroupGO;
    engine::Ref<AbstractText> priceGroupInfoText;
    engine::Ref<AbstractText> woodStuffText;
    engine::Ref<ComponentSpriteScript> woodComponent;
    engine::Ref<AbstractText> oreStuffText;
    engine::Ref<ComponentSpriteScript> oreComponent;
    // Shown just while the view names a required building.
    engine::Ref<engine::SceneObject> buildingGroupGO;
    engine::Ref<RequieredBuildingItemScript> requieredBuildingScript;
    engine::Ref<SingleActionButton> requieredGroupBtn;
    // InitItems leaves one of greenBtn and yellowBtn active and the other hidden.
    engine::Ref<SingleActionButton> greenBtn;
    engine::Ref<AbstractText> greenBtnText;
    engine::Ref<SingleActionButton> yellowBtn;
    engine::Ref<AbstractText> yellowBtnDescText;
    engine::Ref<AbstractText> yellowBtnPriceText;
    // Its object also carries the sprite component that receives the picture of the price.
    engine::Ref<engine::SceneObject> yellowBtnGoldIcon;
    engine::Ref<AbstractText> successPercentsText;
    engine::Ref<SingleActionButton> closeBtn;
    engine::Ref<SingleActionButton> parentBtn;

    void Awake() override;

    using Popup::InitItems;
    void InitItems(const std::shared_ptr<ScoutFeatureView>& view) override;
    using Popup::ClosePopup;
    // Once: a second close in the same frame would take the next popup.
    void ClosePopup() override;

    void SetBackgroundSize(const ScoutFeatureView& view);
    void ShowOwner(const std::string& name);
    void SetInfo(const ScoutFeatureView& view);
    void SetTimer(const ScoutFeatureView& view);
    // Static, as it compares the view with the player's stock and needs nothing from the popup.
    static bool IsStuffEnough(const ScoutFeatureView& view);
    void SetGreenBtn(const ScoutFeatureView& view);
    void SetYellowBtn(const ScoutFeatureView& view);
    void ScoutAnObject(std::int64_t objectId);
    // Does nothing until InitItems has stored a view, because the object's id comes from there.
    void UpdatePopup();
    void OnUpdateAction(std::int64_t msLeft);
    void SwitchToBase(const ScoutFeatureView& view);
    void GetBuildingData(const ScoutFeatureView& view);
    void OnNickTextClicked();

    std::string TimerName() const;
    std::string TypeName() const override { return "ScoutFeatureInfoScript"; }
    static void DescribeFields(engine::FieldList<ScoutFeatureInfoScript>& f);

private:
    // Set by ClosePopup and by ScoutAnObject, and not reset afterwards: a popup object closes one
    // time.
    bool closed_ = false;
    void SetPrice(const ScoutFeatureView& view);
};
