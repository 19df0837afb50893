/*
 * Two panel components built on one row list: the base holds the container, row template, colors
 * and cache, and the derived one adds the hero widgets and two more totals. A caller passes the
 * units to InitItemsAndShow, which also opens the panel; the close button hides it again.
 */
#pragma once
// The army panels of the reports: a header, one row per unit line and the totals; hiding a panel
// destroys its rows. The battle panel also shows the side's hero.
#include "core/records/ArmyUnitReportView.hpp"
#include "core/records/SimpleHeroView.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
class Template;
}  // namespace engine

namespace MailAndReports {

class ScoutReportArmyGroupScript : public engine::Component {
public:
    engine::Ref<engine::SceneObject> container;
    // Carries a ScoutReportArmyItemScript (or the battle panel's row).
    std::shared_ptr<engine::Template> prefab;
    engine::Ref<AbstractText> headerText;
    engine::Ref<AbstractText> fullAmountText;
    engine::Ref<SingleActionButton> closeBtn;
    // Both colors go to ReportArmyRows, which passes one back for each row it fills.
    engine::Color brightColor = engine::Color::White();
    engine::Color darkColor{0.85F, 0.85F, 0.85F, 1};
    // The rows now on show: ShowRows hands it over to be filled, and OnDisable hands it over to be
    // destroyed.
    std::vector<engine::Ref<engine::SceneObject>> cache;

    void Awake() override;
    void OnDisable() override;
    void InitItemsAndShow(const std::string& header, const std::vector<ArmyUnitReportView>& units);

    std::string TypeName() const override { return "MailAndReports::ScoutReportArmyGroupScript"; }
    static void DescribeFields(engine::FieldList<ScoutReportArmyGroupScript>& f);

protected:
    // Sets the header and the rows only; totals and activation are left to the calling
    // InitItemsAndShow.
    void ShowRows(const std::string& header, const std::vector<ArmyUnitReportView>& units);
};

class AttackReportArmyGroupScript : public ScoutReportArmyGroupScript {
public:
    engine::Ref<engine::ui::RectTransform> scrollViewRT;
    engine::Ref<AbstractText> fullStartAmountText;
    // Shows the summed start quantities minus the summed quantities.
    engine::Ref<AbstractText> fullLeftAmountText;
    engine::Ref<engine::SceneObject> heroGroupGO;
    engine::Ref<ComponentSpriteScript> heroComponent;
    engine::Ref<AbstractText> heroNameText;
    engine::Ref<AbstractText> heroLevelText;

    // Hides the base's two-argument version and does not override it: a call through a base
    // pointer runs the base version, without hero or battle totals.
    void InitItemsAndShow(const std::string& header, const std::vector<ArmyUnitReportView>& units,
                          const std::optional<Hero::SimpleHeroView>& hero);

    std::string TypeName() const override { return "MailAndReports::AttackReportArmyGroupScript"; }
    static void DescribeFields(engine::FieldList<AttackReportArmyGroupScript>& f);
};

}  // namespace MailAndReports
