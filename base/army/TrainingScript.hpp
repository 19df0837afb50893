#pragma once
// The army window (GET_ARMY): one army per tab with its balance, hero, units, trainable units and the total
// training countdown; the speed-up offer opens as a panel inside it. UPDATE_ARMY pushes refresh it.
#include "base/army/ArmyHero.hpp"
#include "base/army/ArmyRowCache.hpp"
#include "base/army/TrainingBoostView.hpp"
#include "base/army/TrainingView.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/Template.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/popups/PopupTabGroupScript.hpp"
#include "framework/scheduling/TimerVisualizer.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Army {

class TrainingScript : public Popup<TrainingView> {
public:
    engine::Ref<PopupTabGroupScript> tabs;
    engine::Ref<AbstractText> armyBalance;
    std::string armyBalanceTemplate = "{0}/{1}";
    engine::Ref<engine::SceneObject> currentArmyContent;
    // Carries Army::ArmyUnit.
    std::shared_ptr<engine::Template> currentArmyUnitPrefab;
    engine::Ref<engine::SceneObject> trainingUnitsContent;
    // Carries Army::TrainingUnit.
    std::shared_ptr<engine::Template> trainingUnitPrefab;
    engine::Ref<ArmyHero> armyHero;
    engine::Ref<engine::SceneObject> totalTimeParent;
    engine::Ref<AbstractText> totalTime;
    engine::Ref<TimerVisualizer> timerVisualizer;
    engine::Ref<SingleActionButton> trainingBoost;
    // Carries Army::TrainingBoostScript.
    std::shared_ptr<engine::Template> trainingBoostPrefab;
    engine::Ref<SingleActionButton> closeButton;
    // The dimmed background.
    engine::Ref<SingleActionButton> parentButton;

    ArmyRowCache<ArmyUnitView> armyUnitsCache;
    ArmyRowCache<TrainingUnitView> trainingUnitsCache;
    ARMY_TYPE armyType = ARMY_TYPE::OFFENCE;
    bool newTab = false;
    bool init = false;

    void Awake() override;

    using Popup::InitItems;
    void InitItems(const std::shared_ptr<TrainingView>& view) override;
    using Popup::ClosePopup;
    // Once: a second close in the same frame would take the next popup.
    void ClosePopup() override;
    // False for a view of the other army.
    bool UpdateItems(const std::shared_ptr<TrainingView>& view);
    void SetTotalProgress(std::int64_t time);
    void OnChangeHero(bool changed);
    void OnTrainingBoost(const std::shared_ptr<TrainingBoostView>& view);
    void GetTrainingBoost();

    // The open speed-up panel, or none.
    engine::SceneObject* trainingBoostPanel() const { return boostPanel_.Get(); }

    std::string TypeName() const override { return "Army::TrainingScript"; }
    static void DescribeFields(engine::FieldList<TrainingScript>& f);

private:
    bool closed_ = false;
    void FirstInit(ARMY_TYPE shown);

    engine::Ref<engine::SceneObject> boostPanel_;
};

}  // namespace Army
