/*
 * Row components for the army panels, each filled from one unit record and a background color.
 * InitItems is virtual, so code that holds a row as the base type still fills the battle row's
 * extra columns.
 */
#pragma once
// A unit row of the scouting army panel; the battle panel's row adds the start and lost amounts.
#include "core/records/ArmyUnitReportView.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/ui/Image.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"

#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace MailAndReports {

class ScoutReportArmyItemScript : public engine::Component {
public:
    engine::Ref<ComponentSpriteScript> iconComponent;
    engine::Ref<ComponentSpriteScript> typeIconComponent;
    engine::Ref<AbstractText> typeNameText;
    // Takes the background color passed to InitItems.
    engine::Ref<engine::ui::Image> mainImg;
    engine::Ref<AbstractText> nameText;
    engine::Ref<AbstractText> amountText;

    // Overrides should call this version first, or the shared columns stay unfilled.
    virtual void InitItems(const ArmyUnitReportView& unitView, engine::Color bgColor);

    std::string TypeName() const override { return "MailAndReports::ScoutReportArmyItemScript"; }
    static void DescribeFields(engine::FieldList<ScoutReportArmyItemScript>& f);
};

class AttackReportArmyItemScript : public ScoutReportArmyItemScript {
public:
    engine::Ref<AbstractText> startAmountText;
    // Calculated as start quantity minus quantity when the row is filled.
    engine::Ref<AbstractText> leftText;

    // Fills the base columns as well, so one call is enough for a battle row.
    void InitItems(const ArmyUnitReportView& unitView, engine::Color bgColor) override;

    std::string TypeName() const override { return "MailAndReports::AttackReportArmyItemScript"; }
    static void DescribeFields(engine::FieldList<AttackReportArmyItemScript>& f);
};

}  // namespace MailAndReports
