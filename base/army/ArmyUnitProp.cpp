/*
 * Fills one slot of the hire popup, a name, a value and an optional picture, each time Init is
 * called.
 */
#include "base/army/ArmyUnitProp.hpp"

#include "framework/widgets/Ui.hpp"
#include "engine/templates/FieldList.hpp"

namespace Army {

void ArmyUnitProp::DescribeFields(engine::FieldList<ArmyUnitProp>& f) {
    f.Field("icon", &ArmyUnitProp::icon)
        .Field("name", &ArmyUnitProp::name)
        .Field("value", &ArmyUnitProp::value);
}

void ArmyUnitProp::Init(const std::string& nameText, const std::string& valueText,
                        const std::string& imageUrl) {
    Ui::SetText(name.Get(), nameText);
    Ui::SetText(value.Get(), valueText);
    // The texts are already set by now, so a slot without a picture still shows them.
    if (auto* picture = icon.Get(); picture != nullptr && !imageUrl.empty()) {
        picture->SetUrl(imageUrl);
    }
}

}  // namespace Army
