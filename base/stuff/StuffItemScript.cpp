/*
 * Fills a row from one StuffView: the amount text is set directly, while the icon's sizing waits
 * in a callback handed to SetUrl. A reference that gives null is skipped, and the other part is
 * still filled.
 */
#include "base/stuff/StuffItemScript.hpp"

#include "framework/stuff/StuffHelper.hpp"
#include "engine/templates/FieldList.hpp"

void StuffItemScript::DescribeFields(engine::FieldList<StuffItemScript>& f) {
    f.Field("amountText", &StuffItemScript::amountText);
    f.Field("iconComponent", &StuffItemScript::iconComponent);
}

void StuffItemScript::InitItems(StuffView view) {
    if (auto* text = amountText.Get()) {
        text->SetText(StuffHelper::GetFormattedStuffAmount(view, StuffHelper::STUFF_VIEW_TYPE::X_VIEW, true,
                                                           false, false));
    }
    if (auto* icon = iconComponent.Get()) {
        // The callback captures this copy of the reference instead of the row or the raw pointer,
        // so it reads no member of the row and checks again, when it runs, that the icon is there.
        engine::Ref<ComponentSpriteScript> target = iconComponent;
        icon->SetUrl(view.url, [target] {
            if (auto* image = target.Get()) {
                image->SetNativeSize();
            }
        });
    }
}
