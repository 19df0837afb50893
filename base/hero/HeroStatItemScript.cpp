/*
 * Fills one stat tile with its value text and icon; the view's deltaValue and desc are not drawn
 * here.
 */
#include "base/hero/HeroStatItemScript.hpp"

#include "framework/widgets/Ui.hpp"
#include "engine/templates/FieldList.hpp"

void HeroStatItemScript::DescribeFields(engine::FieldList<HeroStatItemScript>& f) {
    f.Field("iconComponent", &HeroStatItemScript::iconComponent)
        .Field("statValueText", &HeroStatItemScript::statValueText);
}

void HeroStatItemScript::InitItems(HeroStatView view) {
    Ui::SetText(statValueText.Get(), view.statValue);
    Ui::LoadSprite(iconComponent.Get(), view.url);
}
