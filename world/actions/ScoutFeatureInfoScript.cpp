/*
 * Fills the scouting popup from a ScoutFeatureView and starts the scouting when a button is
 * pressed. InitItems stores the view, sizes the background, fills picture, price and info, then
 * picks the green or the yellow button from the required building, the cooldown and the player's
 * stock. A running cooldown is driven by a named queue timer that moves the bar and asks for new
 * data at its end. The handlers that run later read currentView or a copied id, and closed_ keeps
 * the popup from closing twice.
 */
#include "world/actions/ScoutFeatureInfoScript.hpp"

#include "base/base/BuildingBuffer.hpp"
#include "framework/widgets/RequieredBuildingItemScript.hpp"
#include "framework/stuff/StuffHelper.hpp"
#include "core/startup/SCENE.hpp"
#include "core/startup/SceneExtension.hpp"
#include "core/state/UserBuffer.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/Image.hpp"
#include "framework/popups/PopupManager.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/text/LocalizationHelper.hpp"
#include "world/actions/ActionsUi.hpp"
#include "framework/widgets/Ui.hpp"
#include "world/world/ScoutBuffer.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace {

constexpr const char* DISABLED_COLOR = "#C8C8C8FF";
constexpr const char* ENABLED_TEXT_COLOR = "#FBF8FFFF";

// The done part of the cooldown; a cooldown of no length counts as done.
float CooldownDone(std::int64_t fullTime, std::int64_t msLeft) {
    // The arguments change places here: this helper takes the full length first, DoneFraction the
    // time left. With 60000 in full and 15000 left, three quarters are done.
    return Ui::DoneFraction(msLeft, fullTime);
}

// The image on the first child of a text's object (the button's icon beside its label).
engine::ui::Image* FirstChildImage(AbstractText* text) {
    if (text == nullptr) {
        return nullptr;
    }
    // The icon is found by its position, so it must stay the first child of the label; with no
    // child or no image there the result is null and callers skip the tint.
    auto* child = text->gameObject()->GetChild(0);
    return child != nullptr ? child->GetComponent<engine::ui::Image>() : nullptr;
}

}  // namespace

void ScoutFeatureInfoScript::DescribeFields(engine::FieldList<ScoutFeatureInfoScript>& f) {
    using S = ScoutFeatureInfoScript;
    f.Field("backgroundRT", &S::backgroundRT)
        .Field("requierementsRT", &S::requierementsRT)
        .Field("mainImageGroupScript", &S::mainImageGroupScript)
        .Field("ownerNameText", &S::ownerNameText)
        .Field("ownerGroupGO", &S::ownerGroupGO)
        .Field("timerText", &S::timerText)
        .Field("timerGroupGO", &S::timerGroupGO)
        .Field("progress", &S::progress)
        .Field("priceGroupGO", &S::priceGroupGO)
        .Field("priceGroupInfoText", &S::priceGroupInfoText)
        .Field("woodStuffText", &S::woodStuffText)
        .Field("woodComponent", &S::woodComponent)
        .Field("oreStuffText", &S::oreStuffText)
        .Field("oreComponent", &S::oreComponent)
        .Field("buildingGroupGO", &S::buildingGroupGO)
        .Field("requieredBuildingScript", &S::requieredBuildingScript)
        .Field("requieredGroupBtn", &S::requieredGroupBtn)
        .Field("greenBtn", &S::greenBtn)
        .Field("greenBtnText", &S::greenBtnText)
        .Field("yellowBtn", &S::yellowBtn)
        .Field("yellowBtnDescText", &S::yellowBtnDescText)
        .Field("yellowBtnPriceText", &S::yellowBtnPriceText)
        .Field("yellowBtnGoldIcon", &S::yellowBtnGoldIcon)
        .Field("successPercentsText", &S::successPercentsText)
        .Field("closeBtn", &S::closeBtn)
        .Field("parentBtn", &S::parentBtn);
}

void ScoutFeatureInfoScript::Awake() {
    Ui::Bind(closeBtn.Get(), [this] { ClosePopup(); });
    Ui::Bind(parentBtn.Get(), [this] { ClosePopup(); });
}

std::string ScoutFeatureInfoScript::TimerName() const {
    // Built from the object's name and the type, so the same popup gets the same name on each call
    // and SetTimer can clear what it started before.
    return gameObject()->name() + " (" + TypeName() + ")";
}

void ScoutFeatureInfoScript::InitItems(const std::shared_ptr<ScoutFeatureView>& view) {
    // Stored before anything else, because SetInfo may start the timer and OnUpdateAction then
    // reads fullTime from currentView. The view must not be null: the next line dereferences it
    // unchecked.
    currentView = view;
    SetBackgroundSize(*view);
    auto* picture = mainImageGroupScript.Get();
    switch (view->objectView.type) {
        case PROVINCE_OBJECT_TYPE::STRIKE:
            if (picture != nullptr) {
                picture->SetStrikeItems(view->objectView);
            }
            break;
        case PROVINCE_OBJECT_TYPE::FARM:
            // A farm may have no user view; the empty name then makes ShowOwner write the
            // localized "no" text instead.
            ShowOwner(view->userView ? view->userView->userName : std::string());
            if (picture != nullptr) {
                picture->SetFarmItems(view->objectView, view->userView);
            }
            break;
        case PROVINCE_OBJECT_TYPE::CASTLE:
            if (picture != nullptr) {
                picture->SetUserItems(view->userView);
            }
            break;
        default:
            break;
    }
    SetPrice(*view);
    SetInfo(*view);
    const bool missing = view->requieredBuilding.has_value();
    // Green means scouting at the normal price, or a disabled button while a building is missing.
    // With remainTime -1 and 300 wood against a price of 200 it is green; with 100 wood it is
    // yellow; with 5000 left of the cooldown it is yellow whatever the stock.
    if (missing || (view->remainTime < 0 && IsStuffEnough(*view))) {
        SetGreenBtn(*view);
    } else {
        SetYellowBtn(*view);
    }
    // The chance is hidden while a building is missing, as scouting cannot start then.
    Ui::SetActive(successPercentsText.Get(), !missing);
    // The number is written as it stands, so the view has to hold percents: 85 shows as 85%, not
    // 0.85.
    Ui::SetText(successPercentsText.Get(),
                       LocalizationHelper::GetLocalizedText("SCOUT_FEATURE_INFO_SUCCESS_CHANCE") +
                           ": <color=#308a00>" + fmt::format("{}", view->successPercents) + "%</color>");
}

void ScoutFeatureInfoScript::SetBackgroundSize(const ScoutFeatureView& view) {
    auto* background = backgroundRT.Get();
    if (background == nullptr) {
        return;
    }
    const bool farm = view.objectView.type == PROVINCE_OBJECT_TYPE::FARM;
    const bool missing = view.requieredBuilding.has_value();
    // A farm has the tallest background in either case, since it also shows the owner row; for the
    // others a missing building adds 70 units.
    const float height = farm ? 680.0F : (missing ? 646.0F : 576.0F);
    // A missing building lowers the background by 17: a castle goes from 64.69 to 47.69, a farm
    // from 17.5 to 0.5.
    const float y = (farm ? 17.5F : 64.69F) - (missing ? 17.0F : 0.0F);
    background->SetSizeDelta({background->sizeDelta().x, height});
    background->SetAnchoredPosition({0, y});
}

void ScoutFeatureInfoScript::ShowOwner(const std::string& name) {
    Ui::SetText(ownerNameText.Get(), name.empty() ? LocalizationHelper::GetLocalizedText("GENERAL_NO") : name);
}

// Goes by the name of each price entry rather than its place, so the order of the list does not
// matter.
void ScoutFeatureInfoScript::SetPrice(const ScoutFeatureView& view) {
    for (const auto& stuff : view.scoutPrice.stuffs) {
        const std::string name = StuffHelper::GetFullStaffName(stuff);
        AbstractText* text = nullptr;
        ComponentSpriteScript* icon = nullptr;
        if (name == "RESOURCES_WOOD") {
            text = woodStuffText.Get();
            icon = woodComponent.Get();
        } else if (name == "RESOURCES_ORE") {
            text = oreStuffText.Get();
            icon = oreComponent.Get();
        } else {
            // Other kinds have no text in this block and are passed over, though IsStuffEnough
            // still counts them.
            continue;
        }
        Ui::SetText(text, StuffHelper::GetFormattedStuffAmount(
                                     stuff, StuffHelper::STUFF_VIEW_TYPE::CURRENT_SLASH_VALUE, true, true, false));
        Ui::LoadSprite(icon, stuff.url);
    }
}

void ScoutFeatureInfoScript::SetInfo(const ScoutFeatureView& view) {
    Ui::SetText(priceGroupInfoText.Get(), LocalizationHelper::GetLocalizedText(
                                                     view.remainTime > 0 ? "SCOUT_FEATURE_INFO_AVAILABLE_AFTER"
                                                                         : "GENERAL_PRICE"));
    auto* requirements = requierementsRT.Get();
    // A missing building comes before the cooldown: price and timer are both hidden, and no timer
    // is started in this branch.
    if (view.requieredBuilding) {
        Ui::SetActive(priceGroupGO.Get(), false);
        Ui::SetActive(timerGroupGO.Get(), false);
        Ui::SetActive(buildingGroupGO.Get(), true);
        // Reads currentView when clicked instead of capturing the view parameter, a reference that
        // may no longer be valid by then.
        Ui::Bind(requieredGroupBtn.Get(), [this] {
            if (currentView) {
                SwitchToBase(*currentView);
            }
        });
        if (auto* row = requieredBuildingScript.Get()) {
            row->InitItems(*view.requieredBuilding, true, &BuildingBuffer::GetBuildingUpgradeInfo);
        }
        if (requirements != nullptr) {
            // The block is 226 high here against 160 without a building row.
            requirements->SetSizeDelta({630, 226});
            requirements->SetAnchoredPosition({-412.2F, 220});
        }
    } else {
        Ui::SetActive(buildingGroupGO.Get(), false);
        if (requirements != nullptr) {
            requirements->SetSizeDelta({630, 160});
        }
        // Exactly -1 stands for no cooldown; the price and timer groups are then switched in
        // opposition, so one of them shows and the other does not.
        const bool noCooldown = view.remainTime == -1;
        Ui::SetActive(priceGroupGO.Get(), noCooldown);
        Ui::SetActive(timerGroupGO.Get(), !noCooldown);
        if (!noCooldown) {
            SetTimer(view);
        }
    }
    Ui::SetActive(ownerGroupGO.Get(), view.objectView.type == PROVINCE_OBJECT_TYPE::FARM);
}

void ScoutFeatureInfoScript::SetTimer(const ScoutFeatureView& view) {
    auto* queue = QueueCoroutineManager::Instance;
    if (queue == nullptr) {
        engine::Log::Warning("No queue manager: the scouting cooldown shows no countdown");
        return;
    }
    // Cleared first under the same name, so that filling the popup again does not leave the
    // earlier countdown beside the new one.
    queue->ClearTimer(TimerName());
    // Sets the bar at once, without waiting for the first tick of the timer.
    OnUpdateAction(view.remainTime);
    // The callbacks may come after the popup is gone, so they hold a Ref and test it on each call
    // instead of capturing this.
    const engine::Ref<ScoutFeatureInfoScript> self(this);
    queue->RunTimer(
        TimerName(), view.remainTime, timerText.Get(),
        [self] {
            if (auto* popup = self.Get()) {
                // The bar is brought to its end before the new data is asked for, so it does not
                // stop just short of full.
                popup->OnUpdateAction(0);
                popup->UpdatePopup();
            }
        },
        [self](std::int64_t left) {
            if (auto* popup = self.Get()) {
                popup->OnUpdateAction(left);
            }
        });
}

void ScoutFeatureInfoScript::OnUpdateAction(std::int64_t msLeft) {
    if (auto* bar = progress.Get(); bar != nullptr && currentView) {
        // Set without notifying, as the move comes from the timer and not from a player's input.
        bar->SetNormalizedValue(CooldownDone(currentView->fullTime, msLeft), engine::ui::Notify::No);
    }
}

bool ScoutFeatureInfoScript::IsStuffEnough(const ScoutFeatureView& view) {
    // An exact match is enough: 200 wood pays a price of 200. An empty price list gives true, so
    // free scouting counts as affordable.
    return std::all_of(view.scoutPrice.stuffs.begin(), view.scoutPrice.stuffs.end(), [](const StuffView& stuff) {
        return StuffHelper::GetCurrentStuffAmount(stuff) >= stuff.value;
    });
}

void ScoutFeatureInfoScript::SetGreenBtn(const ScoutFeatureView& view) {
    Ui::SetActive(yellowBtn.Get(), false);
    Ui::SetActive(greenBtn.Get(), true);
    auto* text = greenBtnText.Get();
    auto* icon = FirstChildImage(text);
    // This state undoes what the enabled one sets: no interaction, no handler, and label and icon
    // both grey. The enabled path below sets all four again, so the popup can be refilled in
    // either direction.
    if (view.requieredBuilding) {
        Ui::SetInteractable(greenBtn.Get(), false);
        Ui::Bind(greenBtn.Get(), nullptr);
        if (text != nullptr) {
            text->SetColor(ActionsUi::HexColor(DISABLED_COLOR));
        }
        if (icon != nullptr) {
            icon->SetColor(ActionsUi::HexColor(DISABLED_COLOR));
        }
        return;
    }
    Ui::SetInteractable(greenBtn.Get(), true);
    // The id is copied into the handler, because the view is only borrowed for this call.
    const std::int64_t objectId = view.objectView.id;
    Ui::Bind(greenBtn.Get(), [this, objectId] { ScoutAnObject(objectId); });
    if (text != nullptr) {
        text->SetColor(ActionsUi::HexColor(ENABLED_TEXT_COLOR));
    }
    if (icon != nullptr) {
        // White takes the place of the grey that a missing building put on the icon.
        icon->SetColor(engine::Color::White());
    }
}

void ScoutFeatureInfoScript::SetYellowBtn(const ScoutFeatureView& view) {
    Ui::SetActive(greenBtn.Get(), false);
    Ui::SetActive(yellowBtn.Get(), true);
    // With no cooldown the yellow button is reached just when the stock is too small, so it turns
    // into a notice: no price, no icon and no handler. In the other case it offers to scout during
    // the cooldown.
    if (view.remainTime == -1) {
        Ui::SetText(yellowBtnDescText.Get(), LocalizationHelper::GetLocalizedText("GENERAL_NOT_ENOUGH_RESOURCES"));
        Ui::SetActive(yellowBtnGoldIcon.Get(), false);
        Ui::SetText(yellowBtnPriceText.Get(), "");
        Ui::Bind(yellowBtn.Get(), nullptr);
        return;
    }
    Ui::SetText(yellowBtnDescText.Get(), LocalizationHelper::GetLocalizedText("GENERAL_SCOUT_NOW"));
    // The button has room for one amount and one icon, so a price is written when the list holds
    // exactly one entry.
    if (view.scoutPrice.stuffs.size() == 1) {
        const auto& price = view.scoutPrice.stuffs.front();
        Ui::SetText(yellowBtnPriceText.Get(), std::to_string(price.value));
        if (auto* icon = yellowBtnGoldIcon.Get()) {
            Ui::LoadSprite(icon->GetComponent<ComponentSpriteScript>(), price.url);
        }
    }
    Ui::SetActive(yellowBtnGoldIcon.Get(), true);
    const std::int64_t objectId = view.objectView.id;
    Ui::Bind(yellowBtn.Get(), [this, objectId] { ScoutAnObject(objectId); });
}

void ScoutFeatureInfoScript::ScoutAnObject(std::int64_t objectId) {
    ScoutBuffer::ScoutAnObject(objectId);
    if (PopupManager::Instance != nullptr) {
        // Set before the popups are closed, so a ClosePopup that follows from this or from a
        // second tap does nothing. Without a manager the flag stays false and the popup can still
        // be closed by hand.
        closed_ = true;
        PopupManager::Instance->CloseAllPopups();
    }
}

void ScoutFeatureInfoScript::UpdatePopup() {
    if (currentView) {
        // Asks again for the object now shown; the timer calls this at its end, when the cooldown
        // data is out of date.
        ScoutBuffer::GetScoutFeatureInfo(currentView->objectView.id);
    }
}

void ScoutFeatureInfoScript::SwitchToBase(const ScoutFeatureView& view) {
    ClosePopup();
    if (!view.requieredBuilding) {
        return;
    }
    // The cell is copied out, so the callback of the scene load depends neither on this popup nor
    // on its view.
    const std::int32_t cell = view.requieredBuilding->cell;
    SceneExtension::Load(SCENE::BASE(), [cell] { BuildingBuffer::GetBuildingUpgradeInfo(cell); });
}

// Asks for the same building info as SwitchToBase, but leaves the popup open and the scene as it
// is.
void ScoutFeatureInfoScript::GetBuildingData(const ScoutFeatureView& view) {
    if (view.requieredBuilding) {
        BuildingBuffer::GetBuildingUpgradeInfo(view.requieredBuilding->cell);
    }
}

void ScoutFeatureInfoScript::OnNickTextClicked() {
    // Both are tested, as a target without an owner has no user view to open a profile for.
    if (currentView && currentView->userView) {
        UserBuffer::GetUserProfile(currentView->userView->userId);
    }
}

void ScoutFeatureInfoScript::ClosePopup() {
    if (closed_) {
        return;
    }
    // The flag goes up before the base call, so a close that comes back in from there ends at the
    // test above.
    closed_ = true;
    Popup::ClosePopup();
}
