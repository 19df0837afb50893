/*
 * Shows one unit kind of an army with its picture, count and dismiss button. InitItems copies the
 * id and army type out of the view, and a later click uses them to ask for the dismiss popup.
 */
#include "base/army/ArmyUnit.hpp"

#include "base/army/ArmyBuffer.hpp"
#include "framework/widgets/Ui.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"

namespace Army {

void ArmyUnit::DescribeFields(engine::FieldList<ArmyUnit>& f) {
    f.Field("image", &ArmyUnit::image)
        .Field("text", &ArmyUnit::text)
        .Field("deleteButton", &ArmyUnit::deleteButton);
}

void ArmyUnit::Awake() {
    Ui::Bind(deleteButton.Get(), [this] { GetRemoveUnit(); });
}

void ArmyUnit::InitItems(ArmyUnitView view) {
    unitId = view.id;
    armyType = view.armyType;
    if (view.quantity < 0) {
        engine::Log::Warning("Army unit " + std::to_string(view.id) + " with a negative quantity " +
                             std::to_string(view.quantity));
        // The view is a by-value copy, so the caller's data keeps its number; a quantity of -3 is
        // shown as x0 and cannot be dismissed.
        view.quantity = 0;
    }
    if (auto* picture = image.Get(); picture != nullptr && !view.url.empty()) {
        picture->SetUrl(view.url);
    }
    Ui::SetText(text.Get(), "x" + std::to_string(view.quantity));
    // nothing to dismiss of a kind the army has none of
    removable_ = view.canRemove && view.quantity > 0;
    Ui::SetActive(deleteButton.Get(), removable_);
}

void ArmyUnit::GetRemoveUnit() {
    // Checked again here, so the rule holds even if the button is not hidden.
    if (removable_) {
        ArmyBuffer::GetRemoveUnit(unitId, armyType);
    }
}

}  // namespace Army
