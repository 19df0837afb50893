#pragma once
// The hero tab of the hero info window: picture, level, name, stat rows and the level-up button with its
// price or required building; plays the level-up animation of a view that asks for it.
#include "base/hero/HeroInfoStatItemScript.hpp"
#include "base/hero/HeroView.hpp"
#include "core/records/RequieredBuildingView.hpp"
#include "core/records/StuffKitView.hpp"
#include "engine/animation/AnimationEventReceiver.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/Label.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RequirementsGroupScript;
namespace engine {
template <class T>
class FieldList;
}

namespace Hero {

class HeroInfoPopupHeroGroupScript : public engine::Component, public engine::AnimationEventReceiver {
public:
    static constexpr std::string_view ANIM_KEY = "levelup";
    static constexpr const char* UPGRADE_KEY = "GENERAL_ACTION_UPGRADE_LEVEL";
    static constexpr const char* LACK_KEY = "GENERAL_LACK_OF_RESOURCES";

    engine::Ref<ComponentSpriteScript> heroComponent;
    engine::Ref<engine::ui::Label> levelValueText;
    // The old level, shown behind during the level-up animation.
    engine::Ref<engine::ui::Label> levelValueBackText;
    engine::Ref<engine::ui::Label> nameText;
    engine::Ref<SingleActionButton> levelUpButton;
    engine::Ref<engine::ui::Label> levelUpButtonText;
    // 0 unavailable, 1 available.
    std::vector<std::shared_ptr<engine::Sprite>> buttonSprites;
    engine::Ref<engine::SceneObject> statsInfoContainer;
    // Carries HeroInfoStatItemAnimatedScript.
    std::shared_ptr<engine::Template> statsInfoPrefab;
    engine::Ref<RequirementsGroupScript> requirementsScript;
    engine::Color grayColor{0.6f, 0.6f, 0.6f, 1.0f};
    engine::Color nearWhiteColor{0.97f, 0.98f, 1.0f, 1.0f};

    // Stat key to its row.
    std::map<int, engine::Ref<HeroInfoStatItemAnimatedScript>> stats;
    bool buildingRequiered = false;
    bool blockLevelUp = false;
    std::int32_t heroId = -1;

    void InitItems(const HeroView& heroView, const StuffKitView* stuffKit,
                   const RequieredBuildingView* building, bool animate);
    // The level-up button.
    void LevelUp();
    // Animation events.
    void ShowNewStats();
    void EndLevelUpAnim();
    void OnAnimationEvent(std::string_view function) override;
    void OnDisable() override;

    std::string TypeName() const override { return "Hero::HeroInfoPopupHeroGroupScript"; }
    static void DescribeFields(engine::FieldList<HeroInfoPopupHeroGroupScript>& f);

private:
    void ShowStats(const std::vector<HeroStatView>& heroStats, bool animate);
    void RebuildStatRows(const std::vector<HeroStatView>& heroStats);
    void SetUpButton(const StuffKitView* stuffKit, const RequieredBuildingView* building);
};

}  // namespace Hero
