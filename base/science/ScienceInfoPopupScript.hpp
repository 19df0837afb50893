#pragma once
// The science list (GET_SCIENCE_INFO): four tabs of science tiles and the research now running with its
// countdown and a finish-now button.
#include "base/science/ScienceInfoPopupView.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/Slider.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/popups/PopupTabGroupScript.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Science {

class ScienceInfoPopupScript : public Popup<ScienceInfoPopupView> {
public:
    // The deferred action that reopens the list on its last tab.
    static constexpr const char* RETURN_ACTION = "GET_SCIENCE_INFO";

    engine::Ref<SingleActionButton> closeBtn;
    // The dimmed background.
    engine::Ref<SingleActionButton> parentBtn;
    engine::Ref<PopupTabGroupScript> tabScript;
    // Carries Science::ScienceItemScript.
    std::shared_ptr<engine::Template> scienceItemPrefab;
    engine::Ref<engine::SceneObject> scienceItemsContainer;
    engine::Ref<engine::SceneObject> emptyResearchGroupGO;
    engine::Ref<engine::SceneObject> activeResearchGroupGO;
    engine::Ref<ComponentSpriteScript> activeResearchComponent;
    engine::Ref<ComponentSpriteScript> activeResearchInstantPriceIconComponent;
    engine::Ref<AbstractText> activeResearchNameText;
    engine::Ref<AbstractText> activeResearchTimerText;
    engine::Ref<AbstractText> activeResearchInstantPriceText;
    engine::Ref<SingleActionButton> activeResearchInstantButton;
    engine::Ref<engine::ui::Slider> activeResearchSlider;

    void Awake() override;
    void OnDestroy() override;

    using Popup::InitItems;
    void InitItems(const std::shared_ptr<ScienceInfoPopupView>& view) override;
    using Popup::ClosePopup;
    // Once: a second close in the same frame would take the next popup.
    void ClosePopup() override;
    // Shows the tiles of the group; a type the view has no tab of changes nothing.
    void ShowGroup(SCIENCE_TYPE type);

    // The list's countdown in the queue of countdowns.
    std::string TimerName() const;
    // (full - left) / full; a full time of 0 or less counts as done.
    static float Done(std::int64_t fullTime, std::int64_t timeLeft);

    std::string TypeName() const override { return "Science::ScienceInfoPopupScript"; }
    static void DescribeFields(engine::FieldList<ScienceInfoPopupScript>& f);

private:
    bool closed_ = false;
    void ShowRunning();
};

}  // namespace Science
