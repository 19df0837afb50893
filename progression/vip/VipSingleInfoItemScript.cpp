/*
 * Fills one table row: spreads the description and values over the text columns, then colours the
 * row's backgrounds by its position among its siblings.
 */
#include "progression/vip/VipSingleInfoItemScript.hpp"

#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/Image.hpp"
#include "progression/account/ProgressionUi.hpp"

namespace VIP {

void VipSingleInfoItemScript::DescribeFields(engine::FieldList<VipSingleInfoItemScript>& f) {
    f.Field("textComonents", &VipSingleInfoItemScript::textComonents)
        .Field("darkColor", &VipSingleInfoItemScript::darkColor)
        .Field("brightColor", &VipSingleInfoItemScript::brightColor);
}

void VipSingleInfoItemScript::InitItems(VipSingleInfoItemView view) {
    for (size_t i = 0; i < textComonents.size(); ++i) {
        // Column 0 takes the description and column i takes value i - 1. With four columns and two
        // values, the last column gets an empty text, which clears what it held.
        const std::string* text = i == 0 ? &view.description : (i - 1 < view.values.size() ? &view.values[i - 1] : nullptr);
        Progression::Ui::SetText(textComonents[i].Get(), text ? *text : std::string());
    }
    // Counted from zero, so the first row is bright and the second dark. The row must already be
    // in its place under the parent when this runs.
    const bool odd = gameObject()->GetSiblingIndex() % 2 == 1;
    for (auto* child : gameObject()->children()) {
        if (auto* image = child->GetComponent<engine::ui::Image>()) {
            image->SetColor(odd ? darkColor : brightColor);
        }
    }
}

}  // namespace VIP
