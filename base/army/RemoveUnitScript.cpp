/*
 * Lets the player choose on a slider how many units of one kind to dismiss, then sends that
 * number. InitItems copies the view into the fields and puts the slider back to 0; after that
 * OnValueChanged keeps currentValue plus leftValue equal to maxValue. ShowValues redraws the texts
 * and the confirm button from those fields alone, so they must be up to date before it runs. The
 * confirm button and both closing buttons end in ClosePopup.
 */
#include "base/army/RemoveUnitScript.hpp"

#include "base/army/ArmyBuffer.hpp"
#include "framework/widgets/Ui.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/text/CompositeFormat.hpp"

#include <algorithm>
#include <cmath>

namespace Army {

void RemoveUnitScript::DescribeFields(engine::FieldList<RemoveUnitScript>& f) {
    using S = RemoveUnitScript;
    f.Field("unitImage", &S::unitImage)
        .Field("progress", &S::progress)
        .Field("progressCounter", &S::progressCounter)
        .Field("leftUnitsTip", &S::leftUnitsTip)
        .Field("leftUnitsTipTemplate", &S::leftUnitsTipTemplate)
        .Field("confirmButton", &S::confirmButton)
        .Field("closeButton", &S::closeButton)
        .Field("parentButton", &S::parentButton);
}

void RemoveUnitScript::Awake() {
    Ui::Bind(confirmButton.Get(), [this] { RemoveUnit(); });
    Ui::Bind(closeButton.Get(), [this] { ClosePopup(); });
    Ui::Bind(parentButton.Get(), [this] { ClosePopup(); });
    if (auto* bar = progress.Get()) {
        bar->onValueChanged.AddListener([this](float value) { OnValueChanged(value); });
    }
}

// "1234" stays whole, while "12345" becomes "12..".
std::string RemoveUnitScript::ShortenDigits(const std::string& digits) {
    return digits.size() < 5 ? digits : digits.substr(0, 2) + "..";
}

void RemoveUnitScript::InitItems(const std::shared_ptr<RemoveUnitView>& view) {
    currentView = view;
    if (auto* picture = unitImage.Get(); picture != nullptr && !view->url.empty()) {
        picture->SetUrl(view->url);
    }
    unitId = view->unitId;
    armyType = view->armyType;
    maxValue = view->unitAmount;
    if (maxValue < 0) {
        engine::Log::Warning("Dismiss popup of unit " + std::to_string(unitId) + " with a negative amount " +
                             std::to_string(maxValue));
        maxValue = 0;
    }
    if (auto* bar = progress.Get()) {
        bar->SetMaxValue(static_cast<float>(maxValue));
        // Moved without notifying; the fields are reset and drawn by hand just below, which also
        // works without a slider.
        bar->SetValue(0, engine::ui::Notify::No);
    }
    currentValue = 0;
    leftValue = maxValue;
    ShowValues();
}

void RemoveUnitScript::OnValueChanged(float value) {
    // The fraction is dropped before the limits apply: with a maxValue of 10, 3.9 chooses 3 and
    // leaves 7, and 12 chooses 10.
    currentValue = std::clamp(static_cast<std::int32_t>(std::trunc(value)), 0, maxValue);
    leftValue = maxValue - currentValue;
    ShowValues();
}

void RemoveUnitScript::ShowValues() {
    Ui::SetText(progressCounter.Get(), ShortenDigits(std::to_string(currentValue)));
    Ui::SetText(leftUnitsTip.Get(), CompositeFormat::Format(leftUnitsTipTemplate, leftValue));
    Ui::SetInteractable(confirmButton.Get(), currentValue > 0);
}

void RemoveUnitScript::RemoveUnit() {
    // Checked once, so that the dismissal and the later refresh go out together or not at all;
    // with nothing chosen the popup just closes.
    const bool valid = currentView && currentValue > 0 && currentValue <= maxValue;
    if (valid) {
        ArmyBuffer::TryRemoveUnit(unitId, currentValue, armyType);
    }
    ClosePopup();
    if (valid) {
        // the server sends no reply: ask for the army window with the new numbers
        ArmyBuffer::GetArmy(armyType);
    }
}

void RemoveUnitScript::ClosePopup() {
    if (closed_) {
        return;
    }
    closed_ = true;
    Popup::ClosePopup();
}

}  // namespace Army
