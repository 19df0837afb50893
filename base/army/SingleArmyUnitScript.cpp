/*
 * Runs the popup in which the player chooses how many units of one kind to hire. InitItems copies
 * the view into the fields, fills the slots and shows either the hire controls or the reason
 * hiring is impossible. From then on each slider change goes through OnValueChanged, which derives
 * the counter, prices, training time and button state from amount, cost and time. HireUnits sends
 * the chosen amount and closes, while BuyResources stores an action to ask for this unit again and
 * requests the shop.
 */
#include "base/army/SingleArmyUnitScript.hpp"

#include "base/army/ArmyBuffer.hpp"
#include "framework/widgets/Ui.hpp"
#include "core/bus/Messenger.hpp"
#include "core/net/BufferExtension.hpp"
#include "core/state/DataScript.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/text/Utils.hpp"
#include "framework/tutorial/TutorialEvent.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Army {
namespace {

constexpr std::int32_t SHOP_GET_SHOP = 6000;

// The property key as a UNIT_PROP_TYPE number; none for a key that is not a whole number.
std::optional<int> PropertyKey(const std::string& key) {
    // The whole key has to be consumed: "12" gives 12, while "12a" stops early and gives none. An
    // empty key or a number too big for int comes back as an error and also gives none.
    int value = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    if (error != std::errc() || end != key.data() + key.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

void SingleArmyUnitScript::DescribeFields(engine::FieldList<SingleArmyUnitScript>& f) {
    using S = SingleArmyUnitScript;
    f.Field("unitName", &S::unitName)
        .Field("unitImage", &S::unitImage)
        .Field("great", &S::great)
        .Field("bad", &S::bad)
        .Custom("unitProp",
                [](S& c, const boost::json::value& value, engine::FieldContext& context) {
                    // Records are only collected in a list here; Awake turns the list into the map
                    // that ShowProperties searches.
                    engine::fields::ForEachRecord(
                        value, "{type, prop}", [&](const boost::json::object& entry) {
                            SingleArmyUnitProp prop;
                            engine::fields::ReadKey(entry, "type", prop.type, context);
                            engine::fields::ReadKey(entry, "prop", prop.prop, context);
                            c.unitProp.push_back(std::move(prop));
                        });
                })
        .Field("unitCost", &S::unitCost)
        .Field("hireContent", &S::hireContent)
        .Field("slider", &S::slider)
        .Field("counter", &S::counter)
        .Field("timer", &S::timer)
        .Field("hire", &S::hire)
        .Field("errorContent", &S::errorContent)
        .Field("armyFullError", &S::armyFullError)
        .Field("armyResourcesError", &S::armyResourcesError)
        .Field("buyResourcesButton", &S::buyResourcesButton)
        .Field("closeButton", &S::closeButton)
        .Field("parentButton", &S::parentButton);
}

void SingleArmyUnitScript::Awake() {
    for (const auto& entry : unitProp) {
        unitProperties[entry.type] = entry.prop;  // a later entry of the same type wins
    }
    // Price slots start hidden, until ShowCost hands each one its price or none.
    for (const auto& slot : unitCost) {
        Ui::SetActive(slot.Get(), false);
    }
    if (auto* button = hire.Get(); button != nullptr) {
        Ui::Bind(button->btn.Get(), [this] { HireUnits(); });
    }
    Ui::Bind(buyResourcesButton.Get(), [this] { BuyResources(); });
    Ui::Bind(closeButton.Get(), [this] { ClosePopup(); });
    Ui::Bind(parentButton.Get(), [this] { ClosePopup(); });
    if (auto* bar = slider.Get()) {
        bar->onValueChanged.AddListener([this](float value) { OnValueChanged(value); });
    }
    // the tutorial's copy of the slider moves this one (a normalised value)
    Messenger<float>::AddListener(
        Tutorial::TUTORIAL_EVENT::ON_SLIDER_VALUE_CHANGED,
        [this](float value) {
            if (auto* bar = slider.Get()) {
                bar->SetNormalizedValue(value);
            }
        },
        gameObject());
}

void SingleArmyUnitScript::InitItems(const std::shared_ptr<SingleArmyUnitView>& view) {
    currentView = view;
    unitId = view->unitId;
    Ui::SetText(unitName.Get(), view->unitName);
    if (auto* picture = unitImage.Get(); picture != nullptr && !view->unitImage.empty()) {
        picture->SetUrl(view->unitImage);
    }
    ShowPoints(great, view->great, "strong points");
    ShowPoints(bad, view->bad, "weak points");
    ShowProperties(view->unitProperties);
    // Has to be set before OnValueChanged runs below, which multiplies these prices by the chosen
    // amount.
    cost = view->cost;
    ShowCost();

    max = view->max;
    time = view->time;
    if (max < 0 || time < 0) {
        engine::Log::Warning("Hire popup of unit " + std::to_string(unitId) + ": negative maximum " +
                             std::to_string(max) + " or time " + std::to_string(time));
        // std::clamp in OnValueChanged needs an upper limit that is not below 0, so a negative
        // maximum becomes 0 and nothing can be chosen.
        max = std::max(max, 0);
        time = std::max<std::int64_t>(time, 0);
    }
    amount = 0;
    if (auto* bar = slider.Get()) {
        bar->SetMaxValue(static_cast<float>(max));
        bar->SetValue(0, engine::ui::Notify::No);
    }
    // The slider was reset without notifying, so this one call draws the zero amount, prices and
    // time and greys the hire button, even when there is no slider.
    OnValueChanged(0);

    armyType = view->armyType;
    ShowError(view->error);

    // BuyResources stores its action under this name. If one is found, it runs once the popup is
    // filled and asks again for the unit it was stored for.
    if (auto action = DataScript::GetAction(actionName, true)) {
        action();
    }
}

// Points and slots are paired by index. With 5 points for 3 slots the first 3 are shown and the
// rest are only logged; with 2 points the third slot keeps what it had.
void SingleArmyUnitScript::ShowPoints(const std::vector<engine::Ref<ArmyUnitProp>>& slots,
                                      const std::vector<ArmyUnitPropView>& points, const char* what) {
    if (points.size() > slots.size()) {
        engine::Log::Warning("Hire popup of unit " + std::to_string(unitId) + ": " +
                             std::to_string(points.size()) + " " + what + " for " +
                             std::to_string(slots.size()) + " slots");
    }
    for (std::size_t i = 0; i < points.size() && i < slots.size(); ++i) {
        if (auto* slot = slots[i].Get()) {
            slot->Init(points[i].name, points[i].value, points[i].icon);
        }
    }
}

// One bad key does not stop the others: it is logged and skipped, and the loop goes on.
void SingleArmyUnitScript::ShowProperties(const std::map<std::string, ArmyUnitPropView>& properties) {
    for (const auto& [key, property] : properties) {
        const auto type = PropertyKey(key);
        if (!type) {
            engine::Log::Warning("Hire popup of unit " + std::to_string(unitId) + ": property key '" + key +
                                 "' is not a number");
            continue;
        }
        const auto slot = unitProperties.find(static_cast<UNIT_PROP_TYPE>(*type));
        if (slot == unitProperties.end()) {
            continue;  // a property this popup has no slot for
        }
        if (auto* prop = slot->second.Get()) {
            // The icon of the property is not used; the slot keeps its own.
            prop->Init(property.name, property.value, "");
        }
    }
}

void SingleArmyUnitScript::ShowCost() {
    if (cost.stuffs.size() > unitCost.size()) {
        engine::Log::Warning("Hire popup of unit " + std::to_string(unitId) + ": " +
                             std::to_string(cost.stuffs.size()) + " prices for " +
                             std::to_string(unitCost.size()) + " slots");
    }
    // Runs over the slots, not the prices, so that slots beyond the last price are told they have
    // none and keep nothing from an earlier view.
    for (std::size_t i = 0; i < unitCost.size(); ++i) {
        if (auto* slot = unitCost[i].Get()) {
            slot->Init(i < cost.stuffs.size() ? std::optional<StuffView>(cost.stuffs[i]) : std::nullopt);
        }
    }
}

void SingleArmyUnitScript::ShowError(TRAINING_ERROR error) {
    // An unknown error sets none of the three flags, so both the hire controls and the error
    // content are hidden.
    const bool none = error == TRAINING_ERROR::NONE;
    const bool full = error == TRAINING_ERROR::FULL;
    const bool resources = error == TRAINING_ERROR::RESOURCES;
    if (!none && !full && !resources) {
        engine::Log::Warning("Hire popup of unit " + std::to_string(unitId) + ": unknown error " +
                             std::to_string(static_cast<int>(error)));
    }
    Ui::SetActive(hireContent.Get(), none);
    Ui::SetActive(errorContent.Get(), full || resources);
    Ui::SetActive(armyFullError.Get(), full);
    Ui::SetActive(armyResourcesError.Get(), resources);
}

void SingleArmyUnitScript::OnValueChanged(float value) {
    // Rounds towards zero and stays within 0 to max, so 2.9 counts as 2 units.
    amount = std::clamp(static_cast<std::int32_t>(std::trunc(value)), 0, max);
    if (auto* button = hire.Get()) {
        button->SetActive(amount > 0);
    }
    Ui::SetText(counter.Get(), std::to_string(amount));
    for (std::size_t i = 0; i < unitCost.size() && i < cost.stuffs.size(); ++i) {
        if (auto* slot = unitCost[i].Get()) {
            // Widened to 64 bits before multiplying: 50,000 units at 50,000 each cost
            // 2,500,000,000, more than 32 bits can hold. The training time below is multiplied the
            // same way.
            slot->SetCurrentValue(static_cast<std::int64_t>(amount) * cost.stuffs[i].value);
        }
    }
    Ui::SetText(timer.Get(), Utils::FormatDate(static_cast<std::int64_t>(amount) * time));
}

void SingleArmyUnitScript::HireUnits() {
    // Nothing is sent and the popup stays open unless a view without an error is loaded and 1 to
    // max units are chosen.
    if (!currentView || currentView->error != TRAINING_ERROR::NONE || amount <= 0 || amount > max) {
        return;
    }
    ArmyBuffer::HireUnits(unitId, amount, armyType);
    // Closing also asks for the army window, so the hire request has to go out first.
    ClosePopup();
}

void SingleArmyUnitScript::BuyResources() {
    // The action may run after this popup is gone, so it captures copies of the two values and not
    // the popup itself.
    const std::int32_t id = unitId;
    const ARMY_TYPE army = armyType;
    DataScript::AddAction(actionName, [id, army] { ArmyBuffer::GetSingleArmyUnit(id, army); });
    // the shop family has no request methods of its own yet
    BufferExtension::SendData(COMMAND_FAMILY::SHOP, SHOP_GET_SHOP, EventKey("SHOP_COMMAND_GET_SHOP").Intern(),
                              std::to_string(SHOP_RESOURCES_TAB));
}

void SingleArmyUnitScript::ClosePopup() {
    // A second call would close once more and send another request for the army window.
    if (closed_) {
        return;
    }
    closed_ = true;
    Popup::ClosePopup();
    ArmyBuffer::GetArmy(armyType);
}

}  // namespace Army
