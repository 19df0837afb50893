/*
 * Drives one academy cell through its closed, free, training and finished displays. InitItems
 * stores the view and settles the closed and free cases itself, leaving a cell with a hero to
 * ShowTraining. That method binds the tap by the time left and starts a named countdown, whose
 * ticks go to SetProgress and whose end goes to ShowDone and a fresh request for the academy data.
 */
#include "base/hero/TrainHeroCellScript.hpp"

#include "base/hero/HeroBuffer.hpp"
#include "framework/widgets/Ui.hpp"
#include "core/bus/Messenger.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/tutorial/TutorialComponent.hpp"

#include <algorithm>

namespace Hero {

void TrainHeroCellScript::DescribeFields(engine::FieldList<TrainHeroCellScript>& f) {
    using S = TrainHeroCellScript;
    f.Field("mainButton", &S::mainButton)
        .Field("spriteComponent", &S::spriteComponent)
        .Field("timerText", &S::timerText)
        .Field("instantImageGO", &S::instantImageGO)
        .Field("progress", &S::progress)
        .Field("plusGO", &S::plusGO);
}

// Clearing and starting the countdown both use this name, so the object's name and cellId must not
// change in between.
std::string TrainHeroCellScript::TimerName() const {
    return gameObject()->name() + std::to_string(currentView.cellId);
}

// With a full time of 200 and 50 left the result is 0.75. The clamp covers a time left above the
// full time, which gives 0, and a negative one, which gives 1.
float TrainHeroCellScript::Progress(std::int64_t maxTime, std::int64_t timeLeft) {
    if (maxTime <= 0) {
        return 1.0f;
    }
    const double done = static_cast<double>(maxTime - timeLeft) / static_cast<double>(maxTime);
    return static_cast<float>(std::clamp(done, 0.0, 1.0));
}

void TrainHeroCellScript::SetProgress(std::int64_t timeLeft) {
    if (auto* bar = progress.Get()) {
        bar->SetNormalizedValue(Progress(currentView.maxTime, timeLeft), engine::ui::Notify::No);
    }
}

// Leaves the tap action alone; collecting is bound in ShowTraining when the time left is 0 or
// less.
void TrainHeroCellScript::ShowDone() {
    if (auto* bar = progress.Get()) {
        bar->SetNormalizedValue(1.0f, engine::ui::Notify::No);
    }
    if (auto* text = timerText.Get()) {
        if (auto* rect = text->GetComponent<engine::ui::RectTransform>()) {
            rect->SetAnchoredPosition({0.0f, 0.0f});
        }
        text->localizedText("GENERAL_DONE");
    }
}

void TrainHeroCellScript::InitItems(TrainHeroCellView view) {
    currentView = std::move(view);
    // Marks the button of the first live cell, before the checks below, so a closed cell in that
    // place is marked too.
    if (auto* button = mainButton.Get(); button != nullptr && Tutorial::TutorialComponent::IsLiveChildAt(gameObject(), 0)) {
        Tutorial::TutorialComponent::Mark(button->gameObject(), Tutorial::TUTOR_TYPE::ACADEMY,
                                          Tutorial::TUTORIAL_EVENT::ON_ACADEMY_CELL_CLICKED, button->gameObject());
    }
    if (!currentView.available) {
        return;  // the template shows a closed cell
    }
    // Stops before a tap is bound, so no request goes out with a negative id.
    if (currentView.cellId < 0) {
        engine::Log::Warning("Academy cell with the id " + std::to_string(currentView.cellId) +
                             ": no action");
        return;
    }
    if (!currentView.hero) {
        Ui::SetActive(plusGO.Get(), true);
        Ui::SetActive(progress.Get(), false);
        Ui::SetActive(instantImageGO.Get(), false);
        const std::int32_t cellId = currentView.cellId;
        Ui::Bind(mainButton.Get(), [cellId] { HeroBuffer::GetTrainSelectionInfo(cellId); });
        return;
    }
    ShowTraining();
}

// Needs currentView.hero to be set, as it is read without a check; InitItems calls this after
// ruling out a free cell.
void TrainHeroCellScript::ShowTraining() {
    Ui::SetActive(plusGO.Get(), false);
    Ui::LoadSprite(spriteComponent.Get(), currentView.hero->url);
    Ui::SetActive(progress.Get(), true);
    // Warns and carries on: Progress treats a full time of 0 or less as done, so the bar shows
    // full.
    if (currentView.maxTime < 0) {
        engine::Log::Warning("Academy cell " + std::to_string(currentView.cellId) +
                             " has a negative full time");
    }
    const std::int32_t cellId = currentView.cellId;
    auto* queue = QueueCoroutineManager::Instance;
    if (currentView.timeLeft <= 0) {
        if (queue != nullptr) {
            // Stops a countdown that an earlier fill may have started under the same name.
            queue->ClearTimer(TimerName());
        }
        Ui::SetActive(instantImageGO.Get(), false);
        Ui::Bind(mainButton.Get(), [cellId] { HeroBuffer::DoneHeroTraining(cellId); });
        ShowDone();
        return;
    }
    Ui::SetActive(instantImageGO.Get(), true);
    // Broadcasts the whole view, as the listener needs the price as well as the id.
    Ui::Bind(mainButton.Get(),
             [this] { Messenger<TrainHeroCellView>::Broadcast(INSTANT_EVENT, currentView); });
    // Sets the bar before the first tick, and also for the case below where no countdown runs.
    SetProgress(currentView.timeLeft);
    if (queue == nullptr) {
        engine::Log::Warning("No queue manager: the academy cell shows no countdown");
        return;
    }
    // The countdown can outlast the cell, so both callbacks go through this Ref and do nothing
    // when it yields null.
    const engine::Ref<TrainHeroCellScript> self(this);
    queue->RunTimer(
        TimerName(), currentView.timeLeft, timerText.Get(),
        [self] {
            if (auto* cell = self.Get()) {
                cell->ShowDone();
                HeroBuffer::GetTrainingHeroInfo();
            }
        },
        [self](std::int64_t left) {
            if (auto* cell = self.Get()) {
                cell->SetProgress(left);
            }
        },
        Timer::TIMER_FORMAT::ONLY_DAYS_IF_MORE_THAN_ZERO);
}

}  // namespace Hero
