/*
 * Declares the row with its widgets, the line it edits and the callback that tells its owner about
 * each slider change. InitItems has to come first, since the amounts and the slider's range come
 * from the line passed there. The getters read the row's own copy of that line.
 */
#pragma once
// One unit kind of the attack set-up: a slider and a number field for how many of the available units go.
#include "core/records/ArmyUnitReportView.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Slider.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Army {

class SelectArmyAmountItemScript : public engine::Component {
public:
    using UpdateAction = std::function<void(bool setMax, const MailAndReports::ArmyUnitReportView& line)>;

    engine::Ref<ComponentSpriteScript> unitComponent;
    engine::Ref<AbstractText> nameText;
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::InputField> inputField;
    // The row's own copy: quantity is the upper limit, startQuantity the amount chosen now.
    MailAndReports::ArmyUnitReportView currentView;
    // May be empty; it is tested before each call.
    UpdateAction updateTotalAmountAction;
    // The current change comes from select-all.
    bool setMax = false;

    void Awake() override;

    void InitItems(const MailAndReports::ArmyUnitReportView& line, UpdateAction action);
    void OnSliderValueChanged(float value);
    void OnInputFieldValueChanged();
    void SetMaxValue();
    void SetMinValue();
    // The reference points into this row and changes with later edits, so copy the line to keep
    // it.
    const MailAndReports::ArmyUnitReportView& GetChangedArmyUnitReportView();
    std::int32_t GetUnitId() const { return currentView.id; }
    std::int32_t GetCurrentAmount() const { return currentView.startQuantity; }
    // The load of the chosen units together: 15 units carrying 20 each give 300.
    double GetCarryingAmount() const { return currentView.carryingPerUnit * currentView.startQuantity; }
    void SetName(const std::string& name);
    void SetImage(const std::string& url);
    void SetInputFieldQuantity(std::int32_t quantity);
    void SetSliderMaxValue(std::int32_t quantity);
    void SetSliderValue(std::int32_t quantity);

    std::string TypeName() const override { return "Army::SelectArmyAmountItemScript"; }
    static void DescribeFields(engine::FieldList<SelectArmyAmountItemScript>& f);
};

}  // namespace Army
