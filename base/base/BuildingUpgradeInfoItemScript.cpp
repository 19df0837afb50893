/*
 * Fills a row of the upgrade popup, with the present amount and the coloured change in separate
 * labels and an arrow that depends on the change.
 */
#include "base/base/BuildingUpgradeInfoItemScript.hpp"

#include "engine/templates/FieldList.hpp"

void BuildingUpgradeInfoItemScript::DescribeFields(engine::FieldList<BuildingUpgradeInfoItemScript>& f) {
    // Adds the base row's fields to the description, so the labels and colours it declares can be
    // set on this type as well.
    f.Inherit<BuildingInfoItemScript>();
    f.Field("arrowGO", &BuildingUpgradeInfoItemScript::arrowGO)
        .Field("nextLevelText", &BuildingUpgradeInfoItemScript::nextLevelText);
}

void BuildingUpgradeInfoItemScript::InitItems(const BuildingInfoView& view, bool bright,
                                              const std::string& color) {
    TakeColor(color);
    if (auto* description = descriptionText.Get()) {
        description->SetText(view.description);
    }
    if (auto* amount = amountText.Get()) {
        amount->SetText(view.currentAmount);
    }
    if (auto* next = nextLevelText.Get()) {
        next->SetText(Colored(view.deltaAmount));
    }
    SetBackground(bright);
    if (auto* arrow = arrowGO.Get()) {
        // A change of "+15" shows the arrow; an empty one hides it.
        arrow->SetActive(!view.deltaAmount.empty());
    }
}
