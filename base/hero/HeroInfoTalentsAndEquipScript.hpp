/*
 * Declares the component behind both tabs and names the path of its data. InitItems takes the
 * hero, the item list, a close callback and the animation to play. A chosen item's detail comes in
 * separately through ShowFeatureInfo, which has a routine of its own, and the private Show and
 * SetUp methods each cover one part of that detail. Row updates can be held in
 * deferredInstantItems for an animation event to release. The selected item is kept as state
 * beside the scene references.
 */
#pragma once
// The talents tab and the equipment tab of the hero info window: the item rows, the selected item's detail
// (stats with their next-level change, price or requirement, success chance), the upgrade button and, for
// equipment, the roll button with its free-roll countdown; the hammer animation after an upgrade.
#include "base/hero/ExtendedHeroFeatureView.hpp"
#include "base/hero/HeroEquipmentAnimController.hpp"
#include "base/hero/HeroFeatureType.hpp"
#include "base/hero/HeroFeaturesView.hpp"
#include "base/hero/HeroView.hpp"
#include "base/hero/StatInfoItemScript.hpp"
#include "base/hero/TalentAndEquipItemScript.hpp"
#include "engine/animation/AnimationEventReceiver.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

namespace Hero {

// The second base lets an animation clip call back into the component by event name, next to the
// usual component life cycle.
class HeroInfoTalentsAndEquipScript : public engine::Component, public engine::AnimationEventReceiver {
public:
    static constexpr float NARROW_BUTTONS_WIDTH = 424.0f;
    static constexpr float WIDE_BUTTONS_WIDTH = 792.0f;
    static constexpr float PRICED_ROLL_TEXT_X = 114.85f;
    static constexpr float FREE_ROLL_TEXT_X = 186.13f;

    engine::Ref<ComponentSpriteScript> heroComponent;
    engine::Ref<engine::ui::Label> heroNameText;
    engine::Ref<engine::ui::Label> heroLevelText;
    engine::Ref<engine::SceneObject> selectionItemsContainer;
    // Carries TalentAndEquipItemScript.
    std::shared_ptr<engine::Template> selectionItemPrefab;
    engine::Ref<engine::ui::Label> selectedFeatureNameText;
    // Has the same component type as the rows made from selectionItemPrefab, so the selected item
    // and the list share one way of drawing an item.
    engine::Ref<TalentAndEquipItemScript> selectedFeatureScript;
    std::vector<engine::Ref<StatInfoItemScript>> featureInfoScripts;
    engine::Ref<engine::ui::Label> requiermentsHeaderText;
    engine::Ref<ComponentSpriteScript> requieredStuffComponent;
    engine::Ref<engine::ui::Label> requieredStuffAmountText;
    engine::Ref<engine::ui::Label> requieredGroupDescText;
    engine::Ref<engine::SceneObject> requirementsGO;
    // Its second child holds the upgrade button.
    engine::Ref<engine::ui::RectTransform> buttonsRT;
    engine::Ref<SingleActionButton> upgradeBtn;
    engine::Ref<engine::ui::Label> upgradeBtnText;
    engine::Ref<ComponentSpriteScript> upgradeBtnComponent;
    // 0 unavailable, 1 available.
    std::vector<std::shared_ptr<engine::Sprite>> buttonSprites;
    engine::Ref<SingleActionButton> getPaidEquipBtn;
    engine::Ref<engine::ui::Label> getPaidEquipBtnText;
    engine::Ref<ComponentSpriteScript> getPaidEquipBtnComponent;
    engine::Ref<AbstractText> paidEquipTimerText;
    engine::Ref<HeroEquipmentAnimController> equipmentAnimator;

    // Empty until a detail has been stored, so test it before reading.
    std::optional<ExtendedHeroFeatureView> currentSelectedFeature;
    // Starts out empty, and calling an empty std::function throws std::bad_function_call, so check
    // it before the call.
    std::function<void()> deferredInstantItems;

    void Awake() override;
    // The hero and the features are borrowed for the call only; copy what a later tap, reply or
    // animation event still needs.
    void InitItems(const HeroView& hero, const std::vector<HeroFeaturesView>& features,
                   std::function<void()> closePopup, HERO_ANIMATION animation);
    // Reply of GET_FEATURE_INFO.
    void ShowFeatureInfo(const std::shared_ptr<ExtendedHeroFeatureView>& feature);
    // Animation event: the rows as the last view has them.
    void InvokeDeferredItems();
    // The name is a view of the caller's characters; make a string of it if it has to outlast the
    // call.
    void OnAnimationEvent(std::string_view function) override;

    // The free-roll countdown's name.
    std::string TimerName() const;

    std::string TypeName() const override { return "Hero::HeroInfoTalentsAndEquipScript"; }
    static void DescribeFields(engine::FieldList<HeroInfoTalentsAndEquipScript>& f);

private:
    // Takes the shared_ptr by value so that the routine owns a share of the view, which stays
    // alive even if the caller drops its own before the routine ends.
    engine::Task ShowFeatureInfoRoutine(std::shared_ptr<ExtendedHeroFeatureView> feature);
    void ShowDetail(const ExtendedHeroFeatureView& feature);
    void ShowStats(const std::vector<HeroStatView>& stats);
    void ShowRequirements(const ExtendedHeroFeatureView& feature);
    void SetUpUpgradeButton(const StuffView& price, const std::string& requirements);
    void SetUpRollButton(const ExtendedHeroFeatureView& feature);
    void AskDetail(const std::vector<HeroFeaturesView>& features);
    void PlayHammer(HERO_ANIMATION animation);
};

}  // namespace Hero
