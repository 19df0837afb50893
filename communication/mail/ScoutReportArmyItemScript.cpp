/*
 * Fills one army row from a unit record: pictures, names, quantity and background color. The
 * battle row runs that same fill first, then adds the start quantity and the difference between
 * the two.
 */
#include "communication/mail/ScoutReportArmyItemScript.hpp"

#include "communication/mail/MailUi.hpp"
#include "engine/templates/FieldList.hpp"

namespace MailAndReports {

void ScoutReportArmyItemScript::DescribeFields(engine::FieldList<ScoutReportArmyItemScript>& f) {
    using S = ScoutReportArmyItemScript;
    f.Field("iconComponent", &S::iconComponent)
        .Field("typeIconComponent", &S::typeIconComponent)
        .Field("typeNameText", &S::typeNameText)
        .Field("mainImg", &S::mainImg)
        .Field("nameText", &S::nameText)
        .Field("amountText", &S::amountText);
}

void AttackReportArmyItemScript::DescribeFields(engine::FieldList<AttackReportArmyItemScript>& f) {
    f.Inherit<ScoutReportArmyItemScript>();
    f.Field("startAmountText", &AttackReportArmyItemScript::startAmountText)
        .Field("leftText", &AttackReportArmyItemScript::leftText);
}

void ScoutReportArmyItemScript::InitItems(const ArmyUnitReportView& unitView, engine::Color bgColor) {
    // An empty address leaves the picture already on the row; the type icon below follows the same
    // rule.
    if (iconComponent && !unitView.url.empty()) {
        iconComponent->SetUrl(unitView.url);
    }
    if (typeIconComponent && !unitView.armyTypeIconUrl.empty()) {
        typeIconComponent->SetUrl(unitView.armyTypeIconUrl);
    }
    if (auto* image = mainImg.Get()) {
        image->SetColor(bgColor);
    }
    Ui::SetText(nameText.Get(), unitView.localizedName);
    Ui::SetText(amountText.Get(), std::to_string(unitView.quantity));
    Ui::SetText(typeNameText.Get(), unitView.armyTypeLocalizedName);
}

void AttackReportArmyItemScript::InitItems(const ArmyUnitReportView& unitView, engine::Color bgColor) {
    // The qualified call runs the base fill directly; an unqualified one would call this override
    // again without end.
    ScoutReportArmyItemScript::InitItems(unitView, bgColor);
    Ui::SetText(startAmountText.Get(), std::to_string(unitView.startQuantity));
    // Both values are widened to 64 bits before the subtraction, so it is not done in a narrower
    // type. A start of 100 and a quantity of 30 show 70.
    Ui::SetText(leftText.Get(),
                std::to_string(std::int64_t{unitView.startQuantity} - std::int64_t{unitView.quantity}));
}

}  // namespace MailAndReports
