/*
 * Keeps a slider, a number field and the stored line of one unit kind in step. The slider leads:
 * typed numbers and the select-all and select-none calls go to it, and its listener writes the
 * field, stores the amount and reports to the owner's callback. The field is written without
 * notifying, so the two do not call each other in a circle.
 */
#include "world/actions/SelectArmyAmountItemScript.hpp"

#include "engine/templates/FieldList.hpp"
#include "framework/widgets/Ui.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Army {

void SelectArmyAmountItemScript::DescribeFields(engine::FieldList<SelectArmyAmountItemScript>& f) {
    using S = SelectArmyAmountItemScript;
    f.Field("unitComponent", &S::unitComponent)
        .Field("nameText", &S::nameText)
        .Field("slider", &S::slider)
        .Field("inputField", &S::inputField);
}

void SelectArmyAmountItemScript::Awake() {
    // The listeners hold a Ref and test it, so a change that arrives after the row is gone is
    // ignored.
    const engine::Ref<SelectArmyAmountItemScript> self(this);
    if (auto* bar = slider.Get()) {
        bar->onValueChanged.AddListener([self](float value) {
            if (auto* row = self.Get()) {
                row->OnSliderValueChanged(value);
            }
        });
    }
    if (auto* field = inputField.Get()) {
        field->onValueChanged.AddListener([self](const std::string&) {
            if (auto* row = self.Get()) {
                row->OnInputFieldValueChanged();
            }
        });
    }
}

void SelectArmyAmountItemScript::InitItems(const MailAndReports::ArmyUnitReportView& line, UpdateAction action) {
    currentView = line;
    // a saved or sent amount never exceeds the units there are now
    currentView.quantity = std::max(currentView.quantity, 0);
    // The quantity is raised to at least 0 on the line before because std::clamp needs its lower
    // bound not above the upper. With 10 units there, a saved 25 becomes 10.
    currentView.startQuantity = std::clamp(currentView.startQuantity, 0, currentView.quantity);
    // Stored before the slider is set, so changes raised from there reach the new callback.
    updateTotalAmountAction = std::move(action);
    SetName(line.localizedName);
    SetImage(line.url);
    SetInputFieldQuantity(currentView.startQuantity);
    // The maximum goes in before the value, so the value is set against the range of this line.
    SetSliderMaxValue(currentView.quantity);
    SetSliderValue(currentView.startQuantity);
}

void SelectArmyAmountItemScript::OnSliderValueChanged(float value) {
    const auto whole = static_cast<std::int32_t>(std::trunc(value));
    SetInputFieldQuantity(whole);
    currentView.startQuantity = whole;
    if (updateTotalAmountAction) {
        updateTotalAmountAction(setMax, currentView);
    }
    // Cleared after the report, so the next drag is not taken for select-all.
    setMax = false;
}

void SelectArmyAmountItemScript::OnInputFieldValueChanged() {
    auto* field = inputField.Get();
    auto* bar = slider.Get();
    if (field == nullptr || bar == nullptr) {
        return;
    }
    const std::string& text = field->text();
    std::int64_t typed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), typed);
    // The whole text must be used up: "12a" stops at the letter and is refused, and so are an
    // empty field and a number too large for 64 bits.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return;  // not a whole number: the slider stays
    }
    bar->SetValue(static_cast<float>(typed));
}

void SelectArmyAmountItemScript::SetMaxValue() {
    // The flag is raised just when the slider will move. With 40 units and the slider at 12 it is
    // set, reported and cleared; at 40 already, no change would come to clear it, and it would
    // mark the next drag by mistake.
    setMax = slider && slider->value() != static_cast<float>(currentView.quantity);
    SetSliderValue(currentView.quantity);
    SetInputFieldQuantity(currentView.quantity);
}

void SelectArmyAmountItemScript::SetMinValue() {
    SetSliderValue(0);
    SetInputFieldQuantity(0);
    setMax = false;
}

const MailAndReports::ArmyUnitReportView& SelectArmyAmountItemScript::GetChangedArmyUnitReportView() {
    if (auto* bar = slider.Get()) {
        // Takes the amount from the slider itself, so the result matches what is shown even if no
        // change was reported.
        currentView.startQuantity = static_cast<std::int32_t>(std::trunc(bar->value()));
    }
    return currentView;
}

void SelectArmyAmountItemScript::SetName(const std::string& name) {
    Ui::SetText(nameText.Get(), name);
}

void SelectArmyAmountItemScript::SetImage(const std::string& url) {
    Ui::LoadSprite(unitComponent.Get(), url);
}

void SelectArmyAmountItemScript::SetInputFieldQuantity(std::int32_t quantity) {
    if (auto* field = inputField.Get()) {
        // Written silently; a notification would lead back through OnInputFieldValueChanged to the
        // slider.
        field->SetText(std::to_string(quantity), engine::ui::Notify::No);
    }
}

void SelectArmyAmountItemScript::SetSliderMaxValue(std::int32_t quantity) {
    if (auto* bar = slider.Get()) {
        bar->SetMaxValue(static_cast<float>(std::max(quantity, 0)));
    }
}

void SelectArmyAmountItemScript::SetSliderValue(std::int32_t quantity) {
    if (auto* bar = slider.Get()) {
        bar->SetValue(static_cast<float>(quantity));
    }
}

}  // namespace Army
