/*
 * Runs the science list: the tabs with their tiles, and the panel of the research under way.
 * InitItems keeps the view, hands the tabs their actions and then fills the panel; a tab's action
 * leads to ShowGroup, which rebuilds the tiles and stores a return action for that tab. The
 * research window later takes this action to bring the player back. The countdown runs in the
 * shared queue under TimerName, so it has to be cleared when the window goes.
 */
#include "base/science/ScienceInfoPopupScript.hpp"

#include "framework/widgets/Ui.hpp"
#include "base/science/ScienceBuffer.hpp"
#include "framework/stuff/StuffHelper.hpp"
#include "core/state/DataScript.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/layout/TransformUtils.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"

#include <algorithm>
#include <map>

namespace Science {


void ScienceInfoPopupScript::DescribeFields(engine::FieldList<ScienceInfoPopupScript>& f) {
    using S = ScienceInfoPopupScript;
    f.Field("closeBtn", &S::closeBtn)
        .Field("parentBtn", &S::parentBtn)
        .Field("tabScript", &S::tabScript)
        .Field("scienceItemPrefab", &S::scienceItemPrefab)
        .Field("scienceItemsContainer", &S::scienceItemsContainer)
        .Field("emptyResearchGroupGO", &S::emptyResearchGroupGO)
        .Field("activeResearchGroupGO", &S::activeResearchGroupGO)
        .Field("activeResearchComponent", &S::activeResearchComponent)
        .Field("activeResearchInstantPriceIconComponent", &S::activeResearchInstantPriceIconComponent)
        .Field("activeResearchNameText", &S::activeResearchNameText)
        .Field("activeResearchTimerText", &S::activeResearchTimerText)
        .Field("activeResearchInstantPriceText", &S::activeResearchInstantPriceText)
        .Field("activeResearchInstantButton", &S::activeResearchInstantButton)
        .Field("activeResearchSlider", &S::activeResearchSlider);
}

// The two arguments change places on the way to DoneFraction. With a full time of 200 and 50 left
// the bar stands at 0.75.
float ScienceInfoPopupScript::Done(std::int64_t fullTime, std::int64_t timeLeft) {
    return Ui::DoneFraction(timeLeft, fullTime);
}

void ScienceInfoPopupScript::Awake() {
    const auto leave = [this] {
        // Taking the return action out of the store ends the way back to the list. A tap on a tile
        // does not pass here, so the action then stays for the research window.
        DataScript::GetAction(RETURN_ACTION, true);
        ClosePopup();
    };
    Ui::Bind(closeBtn.Get(), leave);
    Ui::Bind(parentBtn.Get(), leave);
    Ui::Bind(activeResearchInstantButton.Get(), [this] {
        // The view is read at the time of the tap, so after a refresh the request names the
        // research now shown.
        if (currentView && currentView->currentUpgradedScience) {
            const auto& running = *currentView->currentUpgradedScience;
            ScienceBuffer::MakeResearch(running.scienceType, running.scienceId, true);
        }
    });
}

void ScienceInfoPopupScript::OnDestroy() {
    // The queue holds the countdown by name, outside the window, so it would otherwise go on after
    // the window is destroyed.
    if (QueueCoroutineManager::Instance != nullptr) {
        QueueCoroutineManager::Instance->ClearTimer(TimerName());
    }
}

// Starting and clearing the countdown both build this name anew, so they meet the same entry only
// while the object keeps its name.
std::string ScienceInfoPopupScript::TimerName() const {
    return gameObject()->name() + " (" + TypeName() + ")";
}

void ScienceInfoPopupScript::InitItems(const std::shared_ptr<ScienceInfoPopupView>& view) {
    // Has to come before the tabs are set up: their actions lead to ShowGroup, which does nothing
    // without a view.
    currentView = view;
    if (auto* tabs = tabScript.Get()) {
        std::map<std::int32_t, std::function<void()>> actions;
        for (SCIENCE_TYPE type :
             {SCIENCE_TYPE::BASE, SCIENCE_TYPE::UNIT, SCIENCE_TYPE::SCOUT, SCIENCE_TYPE::HERO}) {
            actions[static_cast<std::int32_t>(type)] = [this, type] { ShowGroup(type); };
        }
        tabs->SetOnTabClickedActions(actions, static_cast<std::int32_t>(view->startTabType), true);
    }
    ShowRunning();
}

void ScienceInfoPopupScript::ShowGroup(SCIENCE_TYPE type) {
    if (!currentView) {
        return;
    }
    const auto& tabs = currentView->scienceTabs;
    const auto tab =
        std::find_if(tabs.begin(), tabs.end(), [type](const ScienceTabView& t) { return t.tabType == type; });
    // Returns before the tiles and the return action are touched, so both stay with the last group
    // found.
    if (tab == tabs.end()) {
        engine::Log::Warning("Science list: no tab of type " + std::to_string(static_cast<int>(type)));
        return;
    }
    TransformUtils::InstantiateItems<SimpleScienceView>(scienceItemsContainer.Get(), scienceItemPrefab,
                                                        tab->scienceList, true);
    // The type is captured by value, so the way back asks for the list with the tab shown last.
    DataScript::AddAction(RETURN_ACTION, [type] { ScienceBuffer::GetScienceInfo(type); });
}

void ScienceInfoPopupScript::ShowRunning() {
    const auto& running = currentView->currentUpgradedScience;
    // A science with 0 time left counts as not running, even though the view carries one.
    const bool shown = running && running->remainTime > 0;
    Ui::SetActive(activeResearchGroupGO.Get(), shown);
    Ui::SetActive(emptyResearchGroupGO.Get(), !shown);
    auto* queue = QueueCoroutineManager::Instance;
    if (!shown) {
        if (queue != nullptr) {
            queue->ClearTimer(TimerName());
        }
        return;
    }
    if (auto* icon = activeResearchComponent.Get(); icon != nullptr && !running->url.empty()) {
        icon->SetUrl(running->url);
    }
    Ui::SetText(activeResearchNameText.Get(), running->scienceName);
    const auto& price = running->instantResearchPrice;
    Ui::SetText(activeResearchInstantPriceText.Get(), price ? std::to_string(price->value) : std::string());
    if (auto* icon = activeResearchInstantPriceIconComponent.Get(); icon != nullptr && price) {
        StuffHelper::SetStuffSprite(*icon, *price);
    }
    // Comes after the icon, name and price, so without a manager the panel still shows these and
    // lacks only the moving bar and the countdown.
    if (queue == nullptr) {
        engine::Log::Warning("No queue manager: the science list shows no countdown");
        return;
    }
    const engine::Ref<ScienceInfoPopupScript> self(this);
    const std::int64_t fullTime = running->fullTime;
    if (auto* slider = activeResearchSlider.Get()) {
        slider->SetNormalizedValue(Done(fullTime, running->remainTime), engine::ui::Notify::No);
    }
    // When the time is up the list is asked for anew, with BASE whichever tab is open. Both
    // callbacks check the Ref first, as the window may be gone by then.
    queue->RunTimer(
        TimerName(), running->remainTime, activeResearchTimerText.Get(),
        [self] {
            if (self) {
                ScienceBuffer::GetScienceInfo(SCIENCE_TYPE::BASE);
            }
        },
        [self, fullTime](std::int64_t left) {
            if (auto* list = self.Get(); list != nullptr && list->activeResearchSlider) {
                list->activeResearchSlider->SetNormalizedValue(Done(fullTime, left), engine::ui::Notify::No);
            }
        });
}

void ScienceInfoPopupScript::ClosePopup() {
    if (closed_) {
        return;
    }
    closed_ = true;
    Popup::ClosePopup();
}

}  // namespace Science
