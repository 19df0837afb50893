/*
 * Plays the attention animation after a delay. EnableAnimation and OnDefaultTriggered both lead to
 * Restart, which replaces a pending wait with a new one, and the wait ends by setting the trigger.
 */
#include "framework/hud/EventsGroupButtonAnimScript.hpp"

#include "engine/templates/FieldList.hpp"
#include "framework/sprites/AnimationRandom.hpp"

#include <algorithm>
#include <cmath>

namespace UI {

void EventsGroupButtonAnimScript::DescribeFields(engine::FieldList<EventsGroupButtonAnimScript>& f) {
    f.Field("anim", &EventsGroupButtonAnimScript::anim)
        .Field("MIN_TIME", &EventsGroupButtonAnimScript::MIN_TIME)
        .Field("MAX_TIME", &EventsGroupButtonAnimScript::MAX_TIME)
        .Field("useMinInsteadOfRange", &EventsGroupButtonAnimScript::useMinInsteadOfRange)
        .Field("enableAnimation", &EventsGroupButtonAnimScript::enableAnimation);
}

void EventsGroupButtonAnimScript::EnableAnimation(bool enable) {
    enableAnimation = enable;
    if (enable) {
        Restart();
    }
}

void EventsGroupButtonAnimScript::OnDefaultTriggered() {
    if (enableAnimation) {
        Restart();
    }
}

void EventsGroupButtonAnimScript::Restart() {
    // Stopping the old wait first keeps two of them from firing the trigger one after the other.
    waitHandle_.Stop();
    // template values: a negative or inverted range waits the shorter time, never a negative one
    const float lo = std::isfinite(MIN_TIME) ? std::max(0.0f, MIN_TIME) : 0.0f;
    // MIN_TIME 3 with MAX_TIME 1 gives 3 for both ends, and a non-finite MAX_TIME also falls back
    // to the lower end.
    const float hi = std::isfinite(MAX_TIME) ? std::max(lo, MAX_TIME) : lo;
    const float seconds = useMinInsteadOfRange ? lo : AnimationRandom::Range(lo, hi);
    // On an inactive object no wait begins, and a later Restart is needed to start one.
    if (gameObject() != nullptr && gameObject()->activeInHierarchy()) {
        waitHandle_ = StartTask(Wait(seconds));
    }
}

engine::Task EventsGroupButtonAnimScript::Wait(float seconds) {
    co_await engine::WaitSeconds{seconds};
    if (auto* animator = anim.Get()) {
        animator->SetTrigger(SHOW_TRIGGER);
    }
    waitHandle_ = {};
}

}  // namespace UI
