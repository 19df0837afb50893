#pragma once
// The hero info window (GET_SINGLE_HERO): the hero tab, the talents tab and the equipment tab, the
// critical-hit bubble and the window's own info bubble. Each action's answer is a fresh view for the same
// window, whose animation plays once.
#include "base/hero/HeroInfoPopupHeroGroupScript.hpp"
#include "base/hero/HeroInfoPopupView.hpp"
#include "base/hero/HeroInfoTalentsAndEquipScript.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/Label.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/popups/PopupTabGroupScript.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Hero {

class HeroInfoPopupScript : public Popup<HeroInfoPopupView> {
public:
    static constexpr std::int32_t HERO_TAB = 0;
    static constexpr std::int32_t TALENTS_TAB = 1;
    static constexpr std::int32_t EQUIPMENT_TAB = 2;

    engine::Ref<SingleActionButton> backBtn;
    engine::Ref<SingleActionButton> closeBtn;
    engine::Ref<SingleActionButton> parentBtn;
    engine::Ref<SingleActionButton> infoButton;
    engine::Ref<SingleActionButton> critInfoButton;
    engine::Ref<PopupTabGroupScript> tabScript;
    engine::Ref<engine::SceneObject> heroGroup;
    engine::Ref<engine::SceneObject> talentsAndEquipGroup;
    engine::Ref<engine::SceneObject> infoBubbleGO;
    engine::Ref<engine::SceneObject> critInfoBubbleGO;
    engine::Ref<engine::ui::Label> critBubbleLevelHeaderText;
    engine::Ref<engine::ui::Label> critBubbleCurrentLevelinfo;
    engine::Ref<engine::ui::Label> critBubbleNextLevelinfo;
    engine::Ref<HeroInfoPopupHeroGroupScript> heroGroupScript;
    engine::Ref<HeroInfoTalentsAndEquipScript> talentsAndEquipScript;
    bool inited = false;

    using Popup::InitItems;
    void InitItems(const std::shared_ptr<HeroInfoPopupView>& view) override;
    void OnBackButton() override;

    std::string TypeName() const override { return "Hero::HeroInfoPopupScript"; }
    static void DescribeFields(engine::FieldList<HeroInfoPopupScript>& f);

private:
    void BindButtons();
    void ShowCritInfo(const HeroInfoCritView& crit);
    void ShowHeroTab();
    void ShowFeaturesTab(std::int32_t tab);
    // Which tab the view asks for; an unknown one is the hero tab.
    std::int32_t TabOf(const HeroInfoPopupView& view) const;

    std::int32_t shownTab_ = -1;
};

}  // namespace Hero
