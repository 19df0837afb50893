/*
 * Runs the research window of a single science: its levels and bonus, the prices, the countdown
 * and the ways to start or finish a research. InitItems passes the view through one step after
 * another and binds the buttons last; it runs again when a refreshed view arrives. The window
 * takes the list's return action out of the store and keeps it in returnAction_, and Leave runs it
 * to go back to the list. closed_ marks that the window has been left on purpose, which stops
 * further requests and tells OnDestroy not to put the action back.
 */
#include "base/science/ScienceUpgradePopupScript.hpp"

#include "framework/widgets/Ui.hpp"
#include "base/science/ScienceBuffer.hpp"
#include "base/science/ScienceInfoPopupScript.hpp"
#include "framework/stuff/StuffHelper.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/popups/PopupManager.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/text/Utils.hpp"

namespace Science {


namespace {

// A null component or an object without a RectTransform is passed over, so callers can hand in
// Get() unchecked.
void Place(engine::Component* component, engine::Vec2 position) {
    if (component == nullptr) {
        return;
    }
    if (auto* rect = component->gameObject()->GetComponent<engine::ui::RectTransform>()) {
        rect->SetAnchoredPosition(position);
    }
}

void ShowIcon(ComponentSpriteScript* icon, const std::optional<StuffView>& stuff) {
    // Without a price the icon keeps its sprite; whether it can be seen is up to the groups.
    if (icon != nullptr && stuff) {
        StuffHelper::SetStuffSprite(*icon, *stuff);
    }
}

// Owned "/" needed from the inventory, red when short; the icon sized to its sprite.
void ShowPriceSlot(AbstractText* amount, ComponentSpriteScript* icon, const StuffView* stuff) {
    // Null stands for an unused slot and hides both its parts. A price of a single stuff thus
    // shows the left slot only.
    Ui::SetActive(amount, stuff != nullptr);
    Ui::SetActive(icon, stuff != nullptr);
    if (stuff == nullptr) {
        return;
    }
    Ui::SetText(amount, StuffHelper::GetFormattedStuffAmount(
                            *stuff, StuffHelper::STUFF_VIEW_TYPE::CURRENT_SLASH_VALUE, false, true, false));
    if (icon != nullptr && !stuff->url.empty()) {
        icon->SetUrl(stuff->url, [icon] { icon->SetNativeSize(); });
    }
}

}  // namespace

void ScienceUpgradePopupScript::DescribeFields(engine::FieldList<ScienceUpgradePopupScript>& f) {
    using S = ScienceUpgradePopupScript;
    f.Field("iconComponent", &S::iconComponent)
        .Field("headerText", &S::headerText)
        .Field("closeBtn", &S::closeBtn)
        .Field("parentBtn", &S::parentBtn)
        .Field("backBtn", &S::backBtn)
        .Field("researchBtn", &S::researchBtn)
        .Field("researchBtnText", &S::researchBtnText)
        .Field("instantResearchBtn", &S::instantResearchBtn)
        .Field("instantResearchBtnText", &S::instantResearchBtnText)
        .Field("instantResearchOtherBtn", &S::instantResearchOtherBtn)
        .Field("instantResearchOtherBtnText", &S::instantResearchOtherBtnText)
        .Field("currentResearchInstantPriceText", &S::currentResearchInstantPriceText)
        .Field("currentResearchInstantPriceIconComponent", &S::currentResearchInstantPriceIconComponent)
        .Field("leftStuffAmount", &S::leftStuffAmount)
        .Field("leftStuffComponent", &S::leftStuffComponent)
        .Field("rightStuffAmount", &S::rightStuffAmount)
        .Field("rightStuffComponent", &S::rightStuffComponent)
        .Field("slider", &S::slider)
        .Field("timerText", &S::timerText)
        .Field("currentLevelText", &S::currentLevelText)
        .Field("levelArrowGO", &S::levelArrowGO)
        .Field("nextLevelText", &S::nextLevelText)
        .Field("descriptionText", &S::descriptionText)
        .Field("currentLevelDesc", &S::currentLevelDesc)
        .Field("descArrowGO", &S::descArrowGO)
        .Field("nextLevelDesc", &S::nextLevelDesc)
        .Field("stuffGroupGO", &S::stuffGroupGO)
        .Field("anotherResearchGroupGO", &S::anotherResearchGroupGO)
        .Field("anotherResearchGroupComponent", &S::anotherResearchGroupComponent)
        .Field("currentStuffResearchGO", &S::currentStuffResearchGO)
        .Field("currentStuffResearchComponent", &S::currentStuffResearchComponent)
        .Field("timerGroupGO", &S::timerGroupGO)
        .Field("timerGroupInstantBtn", &S::timerGroupInstantBtn)
        .Field("maxLevelGO", &S::maxLevelGO);
}

void ScienceUpgradePopupScript::Awake() {
    Ui::Bind(closeBtn.Get(), [this] {
        // Closes everything instead of going back. With the flag set first, OnDestroy does not put
        // the return action back, and a later Leave or Research does nothing.
        closed_ = true;
        if (PopupManager::Instance != nullptr) {
            PopupManager::Instance->CloseAllPopups();
        }
    });
    Ui::Bind(parentBtn.Get(), [this] { Leave(); });
    Ui::Bind(backBtn.Get(), [this] { Leave(); });
}

void ScienceUpgradePopupScript::OnDestroy() {
    if (QueueCoroutineManager::Instance != nullptr) {
        QueueCoroutineManager::Instance->ClearTimer(TimerName());
    }
    const char* name = ScienceInfoPopupScript::RETURN_ACTION;
    // When the window goes without having been left on purpose, the kept action returns to the
    // store, where the next research window can take it up. The call with false only looks, and an
    // action already there is not replaced.
    if (!closed_ && returnAction_ && !DataScript::GetAction(name, false)) {
        DataScript::AddAction(name, returnAction_);
    }
}

// The flag makes the back button give up the return to the list: the kept action is neither run
// here nor put back by OnDestroy.
void ScienceUpgradePopupScript::OnBackButton() {
    closed_ = true;
    Popup::OnBackButton();
}

std::string ScienceUpgradePopupScript::TimerName() const {
    return gameObject()->name() + " (" + TypeName() + ")";
}

void ScienceUpgradePopupScript::InitItems(const std::shared_ptr<ScienceUpgradePopupView>& view) {
    // Set before the steps below, since BindButtons reads the science from currentView and not
    // from the argument.
    currentView = view;
    const ExtendedScienceView& science = view->scienceView;
    ShowTexts(science);
    ShowGroups(*view);
    ShowPrices(*view);
    RunCountdown(science);
    BindButtons();
}

void ScienceUpgradePopupScript::ShowTexts(const ExtendedScienceView& science) {
    Ui::SetText(headerText.Get(), science.scienceName);
    Ui::SetText(descriptionText.Get(), science.scienceBuffDescription);
    Ui::SetText(currentLevelDesc.Get(), science.currentScienceBuffValue);
    Ui::SetText(currentLevelText.Get(), std::to_string(science.currentLevel));
    // The arrow needs a text on both sides. The branch for the last level hides it whatever the
    // texts are, so that branch has to come after this line.
    Ui::SetActive(descArrowGO.Get(),
                  !science.currentScienceBuffValue.empty() && !science.nextLevelScienceBuffValue.empty());
    // Level 4 of 10 shows 4 and 5. At 10 of 10 there is no next level, so its texts and both
    // arrows are hidden and the current ones are moved to stand alone.
    if (science.currentLevel < science.maxLevel) {
        Ui::SetText(nextLevelDesc.Get(), science.nextLevelScienceBuffValue);
        Ui::SetText(nextLevelText.Get(), std::to_string(science.currentLevel + 1));
    } else {
        Ui::SetActive(nextLevelText.Get(), false);
        Ui::SetActive(nextLevelDesc.Get(), false);
        Ui::SetActive(levelArrowGO.Get(), false);
        Ui::SetActive(descArrowGO.Get(), false);
        Place(currentLevelText.Get(), LAST_LEVEL_POSITION);
        Place(currentLevelDesc.Get(), {0.0F, 0.0F});
        if (auto* desc = currentLevelDesc.Get()) {
            if (auto* label = desc->gameObject()->GetComponent<engine::ui::Label>()) {
                label->SetAlignment(engine::ui::TextAnchor::MIDDLE_CENTER);
            }
        }
    }
    if (auto* icon = iconComponent.Get(); icon != nullptr && !science.url.empty()) {
        icon->SetUrl(science.url);
    }
}

void ScienceUpgradePopupScript::ShowGroups(const ScienceUpgradePopupView& view) {
    const ExtendedScienceView& science = view.scienceView;
    // At level 4 of 10 with nothing running, the stuff group shows with this science's instant
    // price. With 120 left on this science, only the timer group shows. With a price for another
    // research, the stuff group shows with the group of that other research. At 10 of 10 the stuff
    // groups are off and the maximum mark is on.
    const bool notMax = science.currentLevel < science.maxLevel;
    const bool running = science.remainTime > 0;
    const bool other = view.activeResearchInstantPrice.has_value();
    Ui::SetActive(maxLevelGO.Get(), !notMax);
    Ui::SetActive(stuffGroupGO.Get(), notMax && (other || !running));
    Ui::SetActive(anotherResearchGroupGO.Get(), notMax && other);
    Ui::SetActive(currentStuffResearchGO.Get(), notMax && !running && !other);
    // Follows the time left alone, so a running research shows its timer whatever the level.
    Ui::SetActive(timerGroupGO.Get(), running);
    ShowIcon(currentStuffResearchComponent.Get(), science.instantResearchPrice);
    ShowIcon(anotherResearchGroupComponent.Get(), view.activeResearchInstantPrice);
}

void ScienceUpgradePopupScript::ShowPrices(const ScienceUpgradePopupView& view) {
    const ExtendedScienceView& science = view.scienceView;
    // The price of another research comes first: when it is set, the text for finishing this
    // science's own research is not written.
    if (view.activeResearchInstantPrice) {
        Ui::SetText(instantResearchOtherBtnText.Get(),
                    std::to_string(view.activeResearchInstantPrice->value));
    } else if (science.remainTime > 0 && science.instantResearchPrice) {
        Ui::SetText(currentResearchInstantPriceText.Get(),
                    std::to_string(science.instantResearchPrice->value));
        ShowIcon(currentResearchInstantPriceIconComponent.Get(), science.instantResearchPrice);
    }
    const auto& stuffs = science.researchPrice.stuffs;
    // There are two slots, so of three stuffs the first two are shown and the third appears only
    // as this error.
    if (stuffs.size() > 2) {
        engine::Log::Error("Wrong stuffs count!");
    }
    ShowPriceSlot(leftStuffAmount.Get(), leftStuffComponent.Get(), !stuffs.empty() ? &stuffs[0] : nullptr);
    ShowPriceSlot(rightStuffAmount.Get(), rightStuffComponent.Get(),
                  stuffs.size() > 1 ? &stuffs[1] : nullptr);
    if (science.instantResearchPrice) {
        Ui::SetText(instantResearchBtnText.Get(), std::to_string(science.instantResearchPrice->value));
    }
    // A time of -5 is logged here and shown below as 0.
    if (science.fullTime < 0) {
        engine::Log::Warning("Research window: a negative research time " + std::to_string(science.fullTime));
    }
    Ui::SetText(researchBtnText.Get(), Utils::FormatDate(std::max<std::int64_t>(science.fullTime, 0)));
}

void ScienceUpgradePopupScript::RunCountdown(const ExtendedScienceView& science) {
    auto* queue = QueueCoroutineManager::Instance;
    if (queue == nullptr) {
        engine::Log::Warning("No queue manager: the research window shows no countdown");
        return;
    }
    // A refreshed view may come without a running research; the countdown of the earlier view then
    // has to end.
    if (science.remainTime <= 0) {
        queue->ClearTimer(TimerName());
        return;
    }
    const engine::Ref<ScienceUpgradePopupScript> self(this);
    // Copied out of the view, so the callbacks do not depend on it when a refresh replaces it.
    const std::int64_t fullTime = science.fullTime;
    const SCIENCE_TYPE type = science.scienceType;
    const std::int32_t id = science.scienceId;
    // Set before the timer starts, so the bar is right without waiting for a first tick: 300 in
    // full with 75 left gives 0.75.
    if (auto* bar = slider.Get()) {
        bar->SetNormalizedValue(ScienceInfoPopupScript::Done(fullTime, science.remainTime),
                                engine::ui::Notify::No);
    }
    // At the end the same science is asked for again, which brings a view with its new state. If
    // the window is gone by then, nothing is sent.
    queue->RunTimer(
        TimerName(), science.remainTime, timerText.Get(),
        [self, type, id] {
            if (self) {
                ScienceBuffer::GetSingleScienceInfo(type, id);
            }
        },
        [self, fullTime](std::int64_t left) {
            if (auto* window = self.Get(); window != nullptr && window->slider) {
                window->slider->SetNormalizedValue(ScienceInfoPopupScript::Done(fullTime, left),
                                                   engine::ui::Notify::No);
            }
        });
}

void ScienceUpgradePopupScript::BindButtons() {
    // a refresh finds the store empty (this window took the action): the kept one stays
    if (auto action = DataScript::GetAction(ScienceInfoPopupScript::RETURN_ACTION, true)) {
        returnAction_ = std::move(action);
    }
    const ExtendedScienceView& science = currentView->scienceView;
    // The lambdas keep type and id by value, and each InitItems binds them again, so the buttons
    // follow the latest view.
    const SCIENCE_TYPE type = science.scienceType;
    const std::int32_t id = science.scienceId;
    Ui::Bind(researchBtn.Get(), [this, type, id] { Research(type, id, false); });
    Ui::Bind(instantResearchBtn.Get(), [this, type, id] { Research(type, id, true); });
    // UNKNOWN and -1 with instant name no science and finish whichever research is running. The
    // same call therefore serves another science's research here and this one's own in the timer
    // group.
    Ui::Bind(instantResearchOtherBtn.Get(), [this] { Research(SCIENCE_TYPE::UNKNOWN, -1, true); });
    Ui::Bind(timerGroupInstantBtn.Get(), [this] { Research(SCIENCE_TYPE::UNKNOWN, -1, true); });
}

void ScienceUpgradePopupScript::Research(SCIENCE_TYPE type, std::int32_t scienceId, bool instant) {
    // Leave sets the flag below, so a quick second tap sends no second request.
    if (closed_) {
        return;
    }
    // Sent before Leave, whose return action may ask for the list, so the research request goes
    // out ahead of that one.
    ScienceBuffer::MakeResearch(type, scienceId, instant);
    Leave();
}

void ScienceUpgradePopupScript::Leave() {
    if (closed_) {
        return;
    }
    // Has to be set before ClosePopup: OnDestroy would otherwise put back the action that is run
    // here.
    closed_ = true;
    // A local copy, so the call after ClosePopup does not reach into the window's own member. The
    // window is closed first and the list asked for after it; with no action kept, it just closes.
    auto action = returnAction_;
    ClosePopup();
    if (action) {
        action();
    }
}

}  // namespace Science
