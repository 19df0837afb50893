/*
 * Fills the daily bonus window from the server's view, keeps its countdown running and cleans up
 * when it goes. InitItems binds the close buttons first, then picks between the all-done display
 * and the countdown, and last hands each reward to the card at the same index. The countdown lives
 * in the shared coroutine queue under a name made from this window, so OnDestroy has to clear it
 * there.
 */
#include "progression/bonus/DailyProgressiveBonusScript.hpp"

#include "core/state/UserBuffer.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "progression/account/ProgressionUi.hpp"
#include "progression/bonus/BonusBuffer.hpp"

#include <algorithm>

namespace Bonus {

namespace Ui = Progression::Ui;

void DailyProgressiveBonusScript::DescribeFields(engine::FieldList<DailyProgressiveBonusScript>& f) {
    using S = DailyProgressiveBonusScript;
    f.Field("closeBtn", &S::closeBtn)
        .Field("parentBtn", &S::parentBtn)
        .Field("timerText", &S::timerText)
        .Field("allDoneGropGO", &S::allDoneGropGO)
        .Field("timerGroupGO", &S::timerGroupGO)
        .Field("cardScripts", &S::cardScripts);
}

void DailyProgressiveBonusScript::InitItems(const std::shared_ptr<DailyProgressiveBonusView>& view) {
    currentView = view;
    Ui::Bind(closeBtn.Get(), [this] { ClosePopup(); });
    Ui::Bind(parentBtn.Get(), [this] { ClosePopup(); });
    if (view->rewards.empty()) {
        engine::Log::Error("Null view, or empty rewards");
        ClosePopup();
        return;
    }
    // A value above 0 marks a reward still to be collected, the same test the cards use: values 0,
    // 0, 50 are not all done.
    const bool allDone = std::none_of(view->rewards.begin(), view->rewards.end(),
                                      [](const BonusStuffView& r) { return r.value > 0; });
    auto* timerObject = timerText ? timerText->gameObject()->parent() : nullptr;
    auto* queue = QueueCoroutineManager::Instance;
    if (allDone) {
        Ui::SetActive(timerGroupGO.Get(), true);
        Ui::SetActive(allDoneGropGO.Get(), true);
        Ui::SetActive(timerObject, false);
        if (queue != nullptr) {
            queue->ClearTimer(Ui::TimerName(*this));
        }
    } else {
        Ui::SetActive(allDoneGropGO.Get(), false);
        Ui::SetActive(timerObject, true);
        Ui::SetActive(timerGroupGO.Get(), view->nextBonusTimeLeft > 0);
        if (queue != nullptr && view->nextBonusTimeLeft > 0) {
            // At the end of the countdown the info is requested again; the lambda captures
            // nothing, so it does not depend on this window being alive.
            queue->RunTimer(Ui::TimerName(*this), view->nextBonusTimeLeft, timerText.Get(),
                            [] { BonusBuffer::GetDailyBonusInfo(); });
        }
    }
    // The row has a fixed length, so a count that differs either way closes the window before a
    // card is filled.
    if (view->rewards.size() != cardScripts.size()) {
        engine::Log::Error(">>>>>>> Wrong stuffs count! Closed!");
        ClosePopup();
        return;
    }
    for (size_t i = 0; i < cardScripts.size(); ++i) {
        if (auto* card = cardScripts[i].Get()) {
            card->InitItems(view->rewards[i], false);
        }
    }
}

void DailyProgressiveBonusScript::OnDestroy() {
    if (auto* queue = QueueCoroutineManager::Instance) {
        queue->ClearTimer(Ui::TimerName(*this));
    }
    Ui::AskHudState();
}

// Both buttons and the error paths come here, and closed_ lets the base close run once.
void DailyProgressiveBonusScript::ClosePopup() {
    if (!closed_) {
        closed_ = true;
        Popup::ClosePopup();
    }
}

}  // namespace Bonus
