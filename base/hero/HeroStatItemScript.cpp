#include "base/hero/HeroStatItemScript.hpp"

#include "base/hero/HeroUi.hpp"
#include "engine/templates/FieldList.hpp"

void HeroStatItemScript::DescribeFields(engine::FieldList<HeroStatItemScript>& f) {
    f.Field("iconComponent", &HeroStatItemScript::iconComponent)
        .Field("statValueText", &HeroStatItemScript::statValueText);
}

void HeroStatItemScript::InitItems(HeroStatView view) {
    Hero::Ui::SetText(statValueText.Get(), view.statValue);
    Hero::Ui::LoadSprite(iconComponent.Get(), view.url);
}
