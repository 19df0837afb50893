/*
 * Fills one reward cell from its view. A hero shows only its picture, so the amount label is
 * hidden; other rewards get the amount and a smaller, centred icon. Both paths end by loading the
 * picture from the view's url.
 */
#include "progression/account/AccountLevelUpRewardItemScript.hpp"

#include "core/records/StuffType.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/RectTransform.hpp"
#include "progression/account/ProgressionUi.hpp"

namespace Account {

namespace Ui = Progression::Ui;

void AccountLevelUpRewardItemScript::DescribeFields(engine::FieldList<AccountLevelUpRewardItemScript>& f) {
    f.Field("spriteComponent", &AccountLevelUpRewardItemScript::spriteComponent)
        .Field("textComponent", &AccountLevelUpRewardItemScript::textComponent);
}

void AccountLevelUpRewardItemScript::InitItems(StuffView view) {
    if (view.stuffType == STUFF_TYPE::HERO) {
        Ui::SetActive(textComponent.Get(), false);
    } else {
        // The colour tag closes before the number, so a value of 5 reads as a green x followed by
        // 5 in the label's own colour.
        Ui::SetText(textComponent.Get(), "<color=#4DED00FF>x</color> " + std::to_string(view.value));
        if (auto* icon = spriteComponent.Get()) {
            auto* rect = engine::ui::RectTransform::Of(icon->gameObject());
            rect->SetLocalScale({0.6F, 0.6F, 1});
            rect->SetAnchoredPosition({0, 0});
        }
    }
    Ui::Load(spriteComponent.Get(), view.url);
}

}  // namespace Account
