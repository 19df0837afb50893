/*
 * Shows one stat in a row, either at once or in two steps for the level-up animation. InitAnimated
 * puts the new value in its own label while valueText keeps the old one; StartAnimation then plays
 * the clip, whose HidedOldValue event copies the new text into valueText.
 */
#include "base/hero/HeroInfoStatItemScript.hpp"

#include "framework/widgets/Ui.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/templates/FieldList.hpp"

#include <functional>

namespace Hero {

void HeroInfoStatItemScript::DescribeFields(engine::FieldList<HeroInfoStatItemScript>& f) {
    f.Field("iconComponent", &HeroInfoStatItemScript::iconComponent)
        .Field("descriptionText", &HeroInfoStatItemScript::descriptionText)
        .Field("valueText", &HeroInfoStatItemScript::valueText);
}

// Equal names give equal keys, but only within one run of the program, so a key must not be saved
// or sent. The cast may drop the upper bits of the hash, and two names could then share a key.
int HeroInfoStatItemScript::KeyOf(const HeroStatView& view) {
    return static_cast<int>(std::hash<std::string>{}(view.desc));
}

void HeroInfoStatItemScript::ShowLabel(const HeroStatView& view) {
    Ui::SetText(descriptionText.Get(), view.desc + ":");
    Ui::LoadSprite(iconComponent.Get(), view.url);
}

void HeroInfoStatItemScript::InitItems(HeroStatView view) {
    ShowLabel(view);
    Ui::SetText(valueText.Get(), view.statValue);
}

void HeroInfoStatItemAnimatedScript::DescribeFields(engine::FieldList<HeroInfoStatItemAnimatedScript>& f) {
    f.Inherit<HeroInfoStatItemScript>();
    f.Field("newValue", &HeroInfoStatItemAnimatedScript::newValue);
}

void HeroInfoStatItemAnimatedScript::InitAnimated(const HeroStatView& view) {
    ShowLabel(view);
    Ui::SetText(newValue.Get(), view.statValue);
}

void HeroInfoStatItemAnimatedScript::StartAnimation() {
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->SetTrigger(START_KEY);
    } else {
        HidedOldValue();  // without a clip the new value shows at once
    }
}

// After the copy both labels hold the same text, so the next level-up starts from the right old
// value.
void HeroInfoStatItemAnimatedScript::HidedOldValue() {
    if (auto* next = newValue.Get()) {
        Ui::SetText(valueText.Get(), next->text());
    }
}

void HeroInfoStatItemAnimatedScript::OnAnimationEvent(std::string_view function) {
    if (function == "HidedOldValue") {
        HidedOldValue();
    }
}

}  // namespace Hero
