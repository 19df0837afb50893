/*
 * Shows or hides the ranking button from each USER_INFO message and runs its countdown. Awake
 * subscribes, OnUserInfo either fills the button or calls Hide, and the end of the countdown hides
 * the button and asks for the user info again. Starting and clearing the timer use the same name,
 * derived from this component, so they always mean the same timer.
 */
#include "progression/rank/RankButtonContainerScript.hpp"

#include "core/bus/Messenger.hpp"
#include "core/state/UserBuffer.hpp"
#include "core/state/UserCommand.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "progression/account/ProgressionUi.hpp"

void RankButtonContainerScript::DescribeFields(engine::FieldList<RankButtonContainerScript>& f) {
    f.Field("buttonGroup", &RankButtonContainerScript::buttonGroup)
        .Field("rankPlaceText", &RankButtonContainerScript::rankPlaceText)
        .Field("rankTimerText", &RankButtonContainerScript::rankTimerText);
}

void RankButtonContainerScript::Awake() {
    Messenger<std::shared_ptr<UserUIView>>::AddListener(
        USER_COMMAND::USER_INFO, {this, &RankButtonContainerScript::OnUserInfo}, gameObject());
}

void RankButtonContainerScript::OnDestroy() {
    // The queue may already be gone when the component is destroyed, hence the check.
    if (auto* queue = QueueCoroutineManager::Instance) {
        queue->ClearTimer(Progression::Ui::TimerName(*this));
    }
}

void RankButtonContainerScript::OnUserInfo(const std::shared_ptr<UserUIView>& view) {
    if (!view || !view->rankUIView.enableButton) {
        Hide();
        return;
    }
    Ui::SetActive(buttonGroup.Get(), true);
    Ui::SetText(rankPlaceText.Get(), view->rankUIView.rankPlaceText);
    if (auto* queue = QueueCoroutineManager::Instance) {
        // The callback holds a Ref rather than this, because the component can be destroyed before
        // the time runs out.
        const engine::Ref<RankButtonContainerScript> self(this);
        queue->RunTimer(
            Progression::Ui::TimerName(*this), view->rankUIView.timeLeft, rankTimerText.Get(),
            [self] {
                if (auto* button = self.Get()) {
                    Ui::SetActive(button->buttonGroup.Get(), false);
                }
                // Sent even if the button is gone, as the request does not depend on it.
                UserBuffer::GetUIUserInfo();
            },
            nullptr, Timer::TIMER_FORMAT::ONLY_DAYS_IF_MORE_THAN_ZERO);
    }
}

void RankButtonContainerScript::Hide() {
    Ui::SetActive(buttonGroup.Get(), false);
    Ui::SetText(rankPlaceText.Get(), "");
    // Without this the countdown of a hidden button would run on and send its request at the end.
    if (auto* queue = QueueCoroutineManager::Instance) {
        queue->ClearTimer(Progression::Ui::TimerName(*this));
    }
}
