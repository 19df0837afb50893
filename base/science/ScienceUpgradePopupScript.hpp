#pragma once
// The research window of one science (GET_SINGLE_SCIENCE_RESEARCH_INFO): its bonus now and at the next
// level, the price and time of the next level, the running research's countdown, and the buttons to
// research, research at once or finish the other running research first. Leaving it reopens the science
// list on the tab it came from.
#include "base/science/ScienceUpgradePopupView.hpp"
#include "core/state/DataScript.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/Slider.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <functional>
#include <memory>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Science {

class ScienceUpgradePopupScript : public Popup<ScienceUpgradePopupView> {
public:
    static constexpr engine::Vec2 LAST_LEVEL_POSITION{0.0F, -3.3F};

    engine::Ref<ComponentSpriteScript> iconComponent;
    engine::Ref<AbstractText> headerText;
    engine::Ref<SingleActionButton> closeBtn;
    // The dimmed background.
    engine::Ref<SingleActionButton> parentBtn;
    engine::Ref<SingleActionButton> backBtn;
    engine::Ref<SingleActionButton> researchBtn;
    engine::Ref<AbstractText> researchBtnText;
    engine::Ref<SingleActionButton> instantResearchBtn;
    engine::Ref<AbstractText> instantResearchBtnText;
    engine::Ref<SingleActionButton> instantResearchOtherBtn;
    engine::Ref<AbstractText> instantResearchOtherBtnText;
    engine::Ref<AbstractText> currentResearchInstantPriceText;
    engine::Ref<ComponentSpriteScript> currentResearchInstantPriceIconComponent;
    engine::Ref<AbstractText> leftStuffAmount;
    engine::Ref<ComponentSpriteScript> leftStuffComponent;
    engine::Ref<AbstractText> rightStuffAmount;
    engine::Ref<ComponentSpriteScript> rightStuffComponent;
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<AbstractText> timerText;
    engine::Ref<AbstractText> currentLevelText;
    engine::Ref<engine::SceneObject> levelArrowGO;
    engine::Ref<AbstractText> nextLevelText;
    engine::Ref<AbstractText> descriptionText;
    engine::Ref<AbstractText> currentLevelDesc;
    engine::Ref<engine::SceneObject> descArrowGO;
    engine::Ref<AbstractText> nextLevelDesc;
    engine::Ref<engine::SceneObject> stuffGroupGO;
    engine::Ref<engine::SceneObject> anotherResearchGroupGO;
    engine::Ref<ComponentSpriteScript> anotherResearchGroupComponent;
    engine::Ref<engine::SceneObject> currentStuffResearchGO;
    engine::Ref<ComponentSpriteScript> currentStuffResearchComponent;
    engine::Ref<engine::SceneObject> timerGroupGO;
    engine::Ref<SingleActionButton> timerGroupInstantBtn;
    engine::Ref<engine::SceneObject> maxLevelGO;

    void Awake() override;
    // Replaced by another popup, it puts the way back into the store for the view's next showing.
    void OnDestroy() override;
    // Only closes: the back key does not reopen the list.
    void OnBackButton() override;

    using Popup::InitItems;
    void InitItems(const std::shared_ptr<ScienceUpgradePopupView>& view) override;

    // The list to go back to, taken from the data store; kept across refreshes of this window.
    const DataScript::Action& returnAction() const { return returnAction_; }
    std::string TimerName() const;

    std::string TypeName() const override { return "Science::ScienceUpgradePopupScript"; }
    static void DescribeFields(engine::FieldList<ScienceUpgradePopupScript>& f);

private:
    void ShowTexts(const ExtendedScienceView& science);
    void ShowGroups(const ScienceUpgradePopupView& view);
    void ShowPrices(const ScienceUpgradePopupView& view);
    void RunCountdown(const ExtendedScienceView& science);
    void BindButtons();
    // Closes, then reopens the list when there is one to go back to.
    void Leave();
    void Research(SCIENCE_TYPE type, std::int32_t scienceId, bool instant);

    DataScript::Action returnAction_;
    bool closed_ = false;
};

}  // namespace Science
