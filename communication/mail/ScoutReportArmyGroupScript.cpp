/*
 * Fills an army panel with one row per unit, adds up the totals and only then activates the panel.
 * Both panels build their rows through ShowRows, which hands each unit to the row's item script;
 * that call is virtual, so battle rows fill their extra columns on the same path. The rows are
 * tracked in the shared cache until the panel is disabled.
 */
#include "communication/mail/ScoutReportArmyGroupScript.hpp"

#include "communication/mail/MailUi.hpp"
#include "communication/mail/ReportArmyRows.hpp"
#include "communication/mail/ScoutReportArmyItemScript.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/layout/RectTransformUtils.hpp"

#include <cstdint>

namespace MailAndReports {

void ScoutReportArmyGroupScript::DescribeFields(engine::FieldList<ScoutReportArmyGroupScript>& f) {
    using S = ScoutReportArmyGroupScript;
    f.Field("container", &S::container)
        .Field("prefab", &S::prefab)
        .Field("headerText", &S::headerText)
        .Field("fullAmountText", &S::fullAmountText)
        .Field("closeBtn", &S::closeBtn)
        .Field("brightColor", &S::brightColor)
        .Field("darkColor", &S::darkColor);
}

void AttackReportArmyGroupScript::DescribeFields(engine::FieldList<AttackReportArmyGroupScript>& f) {
    using S = AttackReportArmyGroupScript;
    // Brings in the base panel's fields, so only the battle panel's own are listed below.
    f.Inherit<ScoutReportArmyGroupScript>();
    f.Field("scrollViewRT", &S::scrollViewRT)
        .Field("fullStartAmountText", &S::fullStartAmountText)
        .Field("fullLeftAmountText", &S::fullLeftAmountText)
        .Field("heroGroupGO", &S::heroGroupGO)
        .Field("heroComponent", &S::heroComponent)
        .Field("heroNameText", &S::heroNameText)
        .Field("heroLevelText", &S::heroLevelText);
}

void ScoutReportArmyGroupScript::Awake() {
    // The close button and the button on the panel's own object share this handler. Deactivating
    // the object leads to OnDisable, which destroys the rows.
    const auto hide = [this] { gameObject()->SetActive(false); };
    Ui::Bind(closeBtn.Get(), hide);
    Ui::Bind(gameObject()->GetComponent<SingleActionButton>(), hide);
}

void ScoutReportArmyGroupScript::OnDisable() { ReportArmyRows::Destroy(cache); }

void ScoutReportArmyGroupScript::ShowRows(const std::string& header, const std::vector<ArmyUnitReportView>& units) {
    Ui::SetText(headerText.Get(), header);
    ReportArmyRows::Show(container.Get(), prefab, units, brightColor, darkColor, cache,
                         [](engine::SceneObject& row, const ArmyUnitReportView& unit, engine::Color color) {
                             // The base type also covers the battle row's script, whose InitItems
                             // override then runs. A row with no such script is left unfilled.
                             if (auto* item = row.GetComponent<ScoutReportArmyItemScript>()) {
                                 item->InitItems(unit, color);
                             }
                         });
}

void ScoutReportArmyGroupScript::InitItemsAndShow(const std::string& header,
                                                  const std::vector<ArmyUnitReportView>& units) {
    ShowRows(header, units);
    // The 64-bit sum leaves room for many large stacks. Units of 120 and 80 end the text with ":
    // 200"; an empty list gives 0.
    std::int64_t total = 0;
    for (const auto& unit : units) {
        total += unit.quantity;
    }
    Ui::SetText(fullAmountText.Get(), LocalizationHelper::GetLocalizedText("GENERAL_TOTAL") + ": " + std::to_string(total));
    gameObject()->SetActive(true);
}

void AttackReportArmyGroupScript::InitItemsAndShow(const std::string& header,
                                                   const std::vector<ArmyUnitReportView>& units,
                                                   const std::optional<Hero::SimpleHeroView>& hero) {
    // Only the first child's width changes, its height is kept. Both widths are set explicitly, so
    // a panel reused for a side with no hero shrinks back from 1440 to 1195.
    const auto& children = gameObject()->children();
    if (!children.empty()) {
        if (auto* first = engine::ui::RectTransform::Of(children.front())) {
            first->SetSizeDelta({hero ? 1440.0F : 1195.0F, first->sizeDelta().y});
        }
    }
    if (auto* rt = scrollViewRT.Get()) {
        // The list starts further right when the hero group is shown beside it.
        RectTransformUtils::SetLeft(*rt, hero ? 331.0F : 89.0F);
    }
    Ui::SetActive(heroGroupGO.Get(), hero.has_value());
    if (hero) {
        // A hero with an empty url keeps the picture the component already has.
        if (heroComponent && !hero->url.empty()) {
            heroComponent->SetUrl(hero->url);
        }
        Ui::SetText(heroNameText.Get(), hero->name);
        Ui::SetText(heroLevelText.Get(), std::to_string(hero->level));
    }
    ShowRows(header, units);
    std::int64_t amount = 0;
    std::int64_t start = 0;
    for (const auto& unit : units) {
        amount += unit.quantity;
        start += unit.startQuantity;
    }
    Ui::SetText(fullAmountText.Get(), std::to_string(amount));
    Ui::SetText(fullStartAmountText.Get(), std::to_string(start));
    // Start minus amount: units of 30 from 100 and 20 from 50 show amount 50, start 150 and 100
    // here.
    Ui::SetText(fullLeftAmountText.Get(), std::to_string(start - amount));
    gameObject()->SetActive(true);
}

}  // namespace MailAndReports
