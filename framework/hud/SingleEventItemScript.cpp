/*
 * Applies one event's data to its HUD button: visibility, animation, countdown and click action.
 * InitItems can run again for the same button, and a finished countdown requests the events anew.
 */
#include "framework/hud/SingleEventItemScript.hpp"

#include "core/state/UserBuffer.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/hud/UIButtonsScript.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"

namespace UI {

void SingleEventItemScript::DescribeFields(engine::FieldList<SingleEventItemScript>& f) {
    f.Field("button", &SingleEventItemScript::button)
        .Field("timerText", &SingleEventItemScript::timerText)
        .Field("animScript", &SingleEventItemScript::animScript);
}

// The object's name is the timer's key, so it must not change between starting and clearing a
// timer.
std::string SingleEventItemScript::TimerName() const {
    return gameObject()->name();
}

void SingleEventItemScript::InitItems(const SingleEventItemView& view) {
    currentView = view;
    // Activation comes before the animation call, because the animation script starts its wait
    // only on an active object.
    gameObject()->SetActive(view.canOpen);
    if (auto* anim = animScript.Get()) {
        anim->EnableAnimation(view.animateButton);
    }
    auto* queue = QueueCoroutineManager::Instance;
    if (view.timer <= 0) {
        // An event without time left clears the timer an earlier view may have started, then
        // blanks its text.
        if (queue != nullptr) {
            queue->ClearTimer(TimerName());
        }
        if (auto* text = timerText.Get()) {
            text->SetText("");
        }
    } else if (auto* text = timerText.Get(); text != nullptr && queue != nullptr) {
        std::int64_t timer = view.timer;
        if (timer > MAX_TIMER_MS) {
            engine::Log::Warning("Event timer of " + std::to_string(timer) + " ms is shown as " +
                                 std::to_string(MAX_TIMER_MS) + " ms");
            timer = MAX_TIMER_MS;
        }
        // The callback holds a Ref and tests it, since the label may be gone when the timer ends.
        const engine::Ref<RichTextWrapper> label(text);
        queue->RunTimer(
            TimerName(), timer, text,
            [label] {
                if (auto* t = label.Get()) {
                    t->SetText("");
                }
                UserBuffer::GetUserEvents();
            },
            nullptr, Timer::TIMER_FORMAT::TOTAL_HOURS);
    }
    UIButtonsScript::GetButtonAction(UIButtonsScript::BUTTON_TYPE::EVENTS,
                                     static_cast<std::int32_t>(view.eventTypeId), button.Get());
}

}  // namespace UI
