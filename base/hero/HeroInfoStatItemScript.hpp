#pragma once
// A stat row of the hero tab (icon, "name:", value), keyed by the stat's name; the animated form also holds
// the value the level-up animation reveals.
#include "base/hero/HeroStatView.hpp"
#include "engine/animation/AnimationEventReceiver.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/ui/Label.hpp"
#include "framework/layout/AbstractInitItems.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"

#include <string>
#include <string_view>

namespace engine {
class Animator;
template <class T>
class FieldList;
}  // namespace engine

namespace Hero {

class HeroInfoStatItemScript : public AbstractInitItems<HeroStatView> {
public:
    engine::Ref<ComponentSpriteScript> iconComponent;
    engine::Ref<engine::ui::Label> descriptionText;
    engine::Ref<engine::ui::Label> valueText;
    // The row's key: a hash of the stat's name.
    int id = -1;

    // The key of a stat's row.
    static int KeyOf(const HeroStatView& view);

    void InitItems(HeroStatView view) override;
    int GetItemId() override { return id; }

    std::string TypeName() const override { return "Hero::HeroInfoStatItemScript"; }
    static void DescribeFields(engine::FieldList<HeroInfoStatItemScript>& f);

protected:
    // Description and icon.
    void ShowLabel(const HeroStatView& view);
};

class HeroInfoStatItemAnimatedScript : public HeroInfoStatItemScript, public engine::AnimationEventReceiver {
public:
    static constexpr std::string_view START_KEY = "start";

    engine::Ref<engine::ui::Label> newValue;

    // The value waits in newValue until the animation hides the old one.
    void InitAnimated(const HeroStatView& view);
    void StartAnimation();
    // Animation event.
    void HidedOldValue();
    void OnAnimationEvent(std::string_view function) override;

    std::string TypeName() const override { return "Hero::HeroInfoStatItemAnimatedScript"; }
    static void DescribeFields(engine::FieldList<HeroInfoStatItemAnimatedScript>& f);
};

}  // namespace Hero
