/*
 * Lets the player pick a hero and unit amounts for an attack, then sends it. InitItems() takes a
 * view, carries over earlier amounts and fills the widgets; later edits are written into
 * currentView, which SendAttack() passes on. Messages subscribed to in Awake() update the cooldown
 * and the hero. Leaving for the hero list sets saveCurrentUnitsAmount, so OnDestroy() stores the
 * view for the next opening; otherwise the stored data is removed.
 */
#include "world/actions/AttackArmySettingsPopupScript.hpp"

#include "base/army/ArmyBuffer.hpp"
#include "base/army/ArmyCommand.hpp"
#include "base/hero/HeroBuffer.hpp"
#include "base/hero/HeroesListActionType.hpp"
#include "framework/widgets/Ui.hpp"
#include "core/bus/Messenger.hpp"
#include "core/state/DataScript.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/PersistentData.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "framework/hud/UIButtonsScript.hpp"
#include "framework/layout/TransformUtils.hpp"
#include "framework/popups/PopupManager.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "world/actions/ActionsUi.hpp"
#include "world/world/WarBuffer.hpp"
#include "world/world/WarCommand.hpp"
#include "world/world/WorldBuffer.hpp"

#include <boost/describe/enum_to_string.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* ALLOWED_TEXT_COLOR = "#F8FBFFFF";
constexpr const char* DISABLED_COLOR = "#C8C8C8FF";

// The error_code overload turns a file system error into false instead of an exception, and a
// missing path also gives false.
bool DataFileExists(std::string_view fileName) {
    const auto path = engine::PersistentData::PathOf(fileName);
    std::error_code error;
    return path && std::filesystem::is_regular_file(*path, error);
}

}  // namespace

void AttackArmySettingsPopupScript::DescribeFields(engine::FieldList<AttackArmySettingsPopupScript>& f) {
    using S = AttackArmySettingsPopupScript;
    f.Field("headerText", &S::headerText)
        .Field("closeBtn", &S::closeBtn)
        .Field("parentBtn", &S::parentBtn)
        .Field("backBtn", &S::backBtn)
        .Field("selectAllToggle", &S::selectAllToggle)
        .Field("heroNameText", &S::heroNameText)
        .Field("heroComponent", &S::heroComponent)
        .Field("heroSelectionBtn", &S::heroSelectionBtn)
        .Field("removeHeroButton", &S::removeHeroButton)
        .Field("sendAttackButton", &S::sendAttackButton)
        .Field("hireUnitsButton", &S::hireUnitsButton)
        .Field("slidersContainer", &S::slidersContainer)
        .Field("armyAmountSelectionPrefab", &S::armyAmountSelectionPrefab)
        .Field("timerText", &S::timerText)
        .Field("totalArmyQuantityText", &S::totalArmyQuantityText)
        .Field("totalArmyCarryingText", &S::totalArmyCarryingText)
        .Field("armyCarryingComponent", &S::armyCarryingComponent)
        .Field("scrollrect", &S::scrollrect)
        .Field("emptyListGO", &S::emptyListGO);
}

void AttackArmySettingsPopupScript::Awake() {
    // The listeners hold a Ref instead of a bare this, so a message that arrives after the popup
    // is gone finds null and does nothing.
    const engine::Ref<AttackArmySettingsPopupScript> self(this);
    Messenger<std::int64_t>::AddListener(
        WAR_COMMAND::MAKE_ATTACK,
        [self](std::int64_t cooldown) {
            if (auto* popup = self.Get()) {
                popup->SetTimer(cooldown);
            }
        },
        gameObject());
    Messenger<std::shared_ptr<Hero::SimpleHeroView>>::AddListener(
        WAR_COMMAND::CHANGE_ARMY_HERO,
        [self](const std::shared_ptr<Hero::SimpleHeroView>& hero) {
            if (auto* popup = self.Get()) {
                // A null hero means an empty slot, which SetHero() recognises by a negative id.
                Hero::SimpleHeroView none;
                none.heroId = -1;
                popup->SetHero(hero ? *hero : none);
            }
        },
        gameObject());
    Messenger<bool>::AddListener(
        ARMY_COMMAND::REMOVE_HERO,
        [self](bool removed) {
            if (auto* popup = self.Get()) {
                popup->RemoveHeroResult(removed);
            }
        },
        gameObject());
    // Read once here and used by the back button: the province actions are requested again only if
    // this file was absent when the popup awoke.
    reopenProvinceActions = !DataFileExists(DataScript::MAIL_AND_REPORTS);
}

// SetTimer() starts and clears the countdown under this name, so it must stay the same for the
// popup's lifetime.
std::string AttackArmySettingsPopupScript::TimerName() const {
    return gameObject()->name() + " (" + TypeName() + ")";
}

// Needs a non-null view and keeps sharing it: the player's edits change the caller's object.
void AttackArmySettingsPopupScript::InitItems(const std::shared_ptr<Army::AttackArmySettingsPopupView>& view) {
    // A repeated call takes the amounts from the view still on screen; the first call falls back
    // to those stored by OnDestroy(). This must happen before currentView is replaced.
    if (currentView) {
        previousView = currentView;
    } else if (auto saved = DataScript::LoadData<Army::AttackArmySettingsPopupView>(
                   DataScript::ATTACK_ARMY_SETTINGS)) {
        previousView = std::make_shared<Army::AttackArmySettingsPopupView>(std::move(*saved));
    }
    currentView = view;
    if (!view->carryingIconUrl.empty()) {
        Ui::LoadSprite(armyCarryingComponent.Get(), view->carryingIconUrl);
    }
    BindButtons();
    SetSendAttackAvailable(*view);

    SetTimer(view->cooldownTimer);
    Ui::SetText(headerText.Get(), view->attackObjectView.name);
    SelectArmyUnits(view->units);
    SetHero(view->heroView);
    SetTimer(view->cooldownTimer);
    // Passing true leaves the select-all toggle as SelectArmyUnits() has just set it.
    UpdateTotalAmount(true, nullptr);
}

void AttackArmySettingsPopupScript::BindButtons() {
    Ui::Bind(sendAttackButton.Get(), [this] { SendAttack(); });
    Ui::Bind(hireUnitsButton.Get(), [this] {
        const auto army = UIButtonsScript::GetButtonAction(UIButtonsScript::BUTTON_TYPE::ARMY);
        // Both the pointer and the function it points to may be empty.
        if (army && *army) {
            (*army)();
        }
        ClosePopup();
    });
    Ui::Bind(heroSelectionBtn.Get(), [this] {
        // This sets the save flag, so it has to run before the popup closes and OnDestroy() reads
        // it.
        GetAvailableHeroes();
        ClosePopup();
    });
    Ui::Bind(removeHeroButton.Get(), [this] { SetAttackArmyHero(-1); });
    if (auto* toggle = selectAllToggle.Get()) {
        toggle->SetOnClickListener([this](bool on) { OnToggleValueChanged(on); });
    }
    Ui::Bind(closeBtn.Get(), [this] { ClosePopup(); });
    Ui::Bind(parentBtn.Get(), [this] { ClosePopup(); });
    Ui::Bind(backBtn.Get(), [this] {
        if (reopenProvinceActions && currentView) {
            WorldBuffer::GetProvinceObjectActions(currentView->attackObjectView.id);
        }
        ClosePopup();
    });
}

void AttackArmySettingsPopupScript::RequestAgain() const {
    if (currentView) {
        WarBuffer::GetAttackFeatureInfo(currentView->attackObjectView.id);
    }
}

// A positive value shows the countdown and asks for fresh target data when it ends; zero or less
// hides and clears it. The view keeps the value given here while the countdown runs, so the
// buttons do not change by themselves as time passes.
void AttackArmySettingsPopupScript::SetTimer(std::int64_t ms) {
    Ui::SetActive(timerText.Get(), ms > 0);
    if (auto* queue = QueueCoroutineManager::Instance) {
        if (ms <= 0) {
            queue->ClearTimer(TimerName());
        } else {
            const engine::Ref<AttackArmySettingsPopupScript> self(this);
            queue->RunTimer(TimerName(), ms, timerText.Get(), [self] {
                if (auto* popup = self.Get()) {
                    popup->RequestAgain();
                }
            });
        }
    }
    if (currentView) {
        currentView->cooldownTimer = ms;
        SetSendAttackAvailable(*currentView);
    }
}

// Picks which button shows. With units and no cooldown, send appears, greyed out if canAttack is
// false. Without units and with no cooldown, hire appears instead. With 3000 ms of cooldown left,
// neither shows.
void AttackArmySettingsPopupScript::SetSendAttackAvailable(const Army::AttackArmySettingsPopupView& view) {
    const bool hasUnits = !view.units.empty();
    const bool cooldownOver = view.cooldownTimer <= 0;
    const bool allowed = view.canAttack && hasUnits && cooldownOver;
    Ui::SetActive(sendAttackButton.Get(), cooldownOver && hasUnits);
    Ui::SetActive(hireUnitsButton.Get(), cooldownOver && !hasUnits);
    auto* send = sendAttackButton.Get();
    if (send == nullptr) {
        return;
    }
    auto* object = send->gameObject();
    // The icon and the label are found by position, children 0 and 1, so reordering the button's
    // children would break the tinting.
    auto* icon = object->GetChild(0) ? object->GetChild(0)->GetComponent<engine::ui::Image>() : nullptr;
    auto* label = object->GetChild(1) ? object->GetChild(1)->GetComponent<engine::ui::Label>() : nullptr;
    const engine::Color tint = ActionsUi::HexColor(allowed ? "#FFFFFFFF" : DISABLED_COLOR);
    if (allowed) {
        if (auto* image = object->GetComponent<engine::ui::Image>()) {
            image->SetColor(engine::Color::White());
        }
    }
    if (icon != nullptr) {
        icon->SetColor(tint);
    }
    if (label != nullptr) {
        label->SetColor(ActionsUi::HexColor(allowed ? ALLOWED_TEXT_COLOR : DISABLED_COLOR));
    }
    send->SetInteractable(allowed);
}

// Rebuilds the rows from scratch. currentView must already hold these same units, because the
// chosen amounts are written back by index.
void AttackArmySettingsPopupScript::SelectArmyUnits(const std::vector<MailAndReports::ArmyUnitReportView>& units) {
    Ui::SetActive(selectAllToggle.Get(), !units.empty());
    TransformUtils::ClearContainer(slidersContainer.Get());
    armySelectionScripts.clear();
    bool allSelected = true;
    const engine::Ref<AttackArmySettingsPopupScript> self(this);
    for (std::size_t i = 0; i < units.size(); ++i) {
        auto line = units[i];
        // Earlier choices are matched by unit id; a unit without a match keeps the amount that
        // came with the view.
        if (previousView) {
            const auto& saved = previousView->units;
            const auto found = std::find_if(saved.begin(), saved.end(),
                                            [&line](const auto& s) { return s.id == line.id; });
            if (found != saved.end()) {
                line.startQuantity = found->startQuantity;
            }
        }
        // the saved choice may be more than the units there are now
        line.startQuantity = std::clamp(line.startQuantity, 0, std::max(line.quantity, 0));
        // With 80 saved and 50 units left, the clamp gives 50. A negative quantity gives the
        // bounds 0 and 0, since clamp needs the lower one not to exceed the upper. Storing the
        // result here means it is sent even if the row cannot be created.
        currentView->units[i].startQuantity = line.startQuantity;
        // Compared after clamping, so a saved 80 cut to 50 of 50 counts as fully selected, as does
        // a unit with quantity 0.
        allSelected = allSelected && line.startQuantity == line.quantity;
        auto* row = Ui::InstantiateRow<Army::SelectArmyAmountItemScript>(armyAmountSelectionPrefab,
                                                                               slidersContainer.Get());
        if (row == nullptr) {
            continue;
        }
        row->InitItems(line, [self](bool setMax, const MailAndReports::ArmyUnitReportView& changed) {
            if (auto* popup = self.Get()) {
                popup->UpdateTotalAmount(setMax, &changed);
            }
        });
        armySelectionScripts.emplace_back(row);
    }
    if (auto* scroll = scrollrect.Get()) {
        // Five rows stay fixed; the sixth turns scrolling on.
        scroll->SetVertical(units.size() > 5);
    }
    Ui::SetActive(emptyListGO.Get(), units.empty());
    if (auto* toggle = selectAllToggle.Get()) {
        // Set without notification: otherwise a partial choice such as 30 of 50 would switch the
        // toggle off, run OnToggleValueChanged(false) and reset the rows to their minimum.
        toggle->SetIsOn(allSelected, engine::ui::Notify::No);
    }
}

// Copies a changed line into currentView, then sums the rows' current amounts again. A null line
// only refreshes the totals.
void AttackArmySettingsPopupScript::UpdateTotalAmount(bool fromToggle, const MailAndReports::ArmyUnitReportView* line) {
    if (line != nullptr && currentView) {
        for (auto& unit : currentView->units) {
            if (unit.id == line->id) {
                unit.startQuantity = line->startQuantity;
                break;
            }
        }
    }
    std::int64_t total = 0;
    double carrying = 0;
    for (const auto& ref : armySelectionScripts) {
        if (const auto* row = ref.Get()) {
            total += row->GetCurrentAmount();
            carrying += row->GetCarryingAmount();
        }
    }
    Ui::SetText(totalArmyQuantityText.Get(), std::to_string(total));
    Ui::SetText(totalArmyCarryingText.Get(), fmt::format("{}", carrying));
    // A change not flagged as set to maximum unticks select-all silently, so the other rows keep
    // their amounts.
    if (!fromToggle) {
        if (auto* toggle = selectAllToggle.Get()) {
            toggle->SetIsOn(false, engine::ui::Notify::No);
        }
    }
}

// Only the rows are moved here. The totals and currentView are updated by UpdateTotalAmount(),
// which the rows reach through the callback given to them.
void AttackArmySettingsPopupScript::OnToggleValueChanged(bool on) {
    for (const auto& ref : armySelectionScripts) {
        if (auto* row = ref.Get()) {
            if (on) {
                row->SetMaxValue();
            } else {
                row->SetMinValue();
            }
        }
    }
}

// Id 0 is a valid hero; only negative ids mean none. Either the remove or the select button shows,
// never both, and the choice is kept in currentView so that it is sent or saved with the units.
void AttackArmySettingsPopupScript::SetHero(const Hero::SimpleHeroView& hero) {
    if (currentView) {
        currentView->heroView = hero;
    }
    Ui::SetText(heroNameText.Get(), hero.heroId >= 0 ? hero.name : std::string());
    Ui::SetActive(removeHeroButton.Get(), hero.heroId >= 0);
    Ui::SetActive(heroSelectionBtn.Get(), hero.heroId < 0);
    Ui::LoadSprite(heroComponent.Get(), hero.url);
}

// The result is ignored: success or not, the target's data is requested again.
void AttackArmySettingsPopupScript::RemoveHeroResult(bool) {
    RequestAgain();
}

// Any negative id removes the offence army's hero, which is how the remove button uses it.
void AttackArmySettingsPopupScript::SetAttackArmyHero(std::int32_t heroId) {
    if (heroId < 0) {
        ArmyBuffer::RemoveHero(Army::ARMY_TYPE::OFFENCE);
    } else {
        ArmyBuffer::AddHero(heroId, Army::ARMY_TYPE::OFFENCE);
    }
}

void AttackArmySettingsPopupScript::GetAvailableHeroes() {
    saveCurrentUnitsAmount = true;
    HeroBuffer::GetHeroesList(Hero::HEROES_LIST_ACTION_TYPE::SET_ATTACK_ARMY);
    if (currentView) {
        const std::int64_t targetId = currentView->attackObjectView.id;
        const char* name = boost::describe::enum_to_string(Hero::HEROES_LIST_ACTION_TYPE::SET_ATTACK_ARMY, "");
        // The action captures the target id by value because this popup is closed by the time the
        // hero list is in use.
        DataScript::AddAction(name, [targetId] { WarBuffer::GetAttackFeatureInfo(targetId); });
    }
}

void AttackArmySettingsPopupScript::SendAttack() {
    if (!currentView) {
        return;
    }
    // Bounds the amounts once more, since row callbacks may have changed them after
    // SelectArmyUnits() clamped them.
    for (auto& unit : currentView->units) {
        unit.startQuantity = std::clamp(unit.startQuantity, 0, std::max(unit.quantity, 0));
    }
    WarBuffer::MakeAttack(*currentView, false);
    if (PopupManager::Instance != nullptr) {
        // Set before closing everything, so a ClosePopup() call reached on the way returns at
        // once. Without a popup manager the popup stays open.
        closed_ = true;
        PopupManager::Instance->CloseAllPopups();
    }
}

// The set-up survives only a trip to the hero list; removing it otherwise keeps old amounts out of
// the next opening.
void AttackArmySettingsPopupScript::OnDestroy() {
    if (saveCurrentUnitsAmount && currentView) {
        if (!DataScript::SaveData(DataScript::ATTACK_ARMY_SETTINGS, *currentView)) {
            engine::Log::Error("Cannot save the attack set-up to " + std::string(DataScript::ATTACK_ARMY_SETTINGS));
        }
    } else {
        DataScript::RemoveData(DataScript::ATTACK_ARMY_SETTINGS);
    }
}

// Only the first call reaches the base class, so repeated clicks cannot close twice.
void AttackArmySettingsPopupScript::ClosePopup() {
    if (closed_) {
        return;
    }
    closed_ = true;
    Popup::ClosePopup();
}
