/*
 * Plays the states of a controller on a scene object: each frame it moves the state's clock, calls
 * the animation events passed on the way and writes the curve values into the object and its
 * children. Update leads to Advance, which first takes transitions, then fires events, then
 * applies curves, so a new state shows its first pose in the same step. Enter is the one way into
 * a state and restarts the clock. Event receivers may switch the state in the middle of a step, so
 * Advance compares current_ with the state it started on and drops the rest of the step when they
 * differ.
 */
#include "engine/animation/Animator.hpp"

#include "engine/animation/AnimationEventReceiver.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {

namespace {

// Linear interpolation between keys of the form [time, value], which must be sorted by time.
// Before the first key and after the last the end values hold. With keys [0, 0] and [2, 10], time
// 0.5 gives f = 0.25 and the value 2.5. A curve without a usable first key gives 0.
float Evaluate(const AnimationCurve& curve, float time) {
    const auto& keys = curve.keys;
    if (keys.empty() || keys.front().size() < 2) {
        return 0.0f;
    }
    if (time <= keys.front()[0]) {
        return keys.front()[1];
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (keys[i].size() < 2) {
            break;
        }
        // The first key at or after the time ends the segment, so of two keys at the same time the
        // earlier one gives the value at that exact moment and the later one starts the next
        // segment.
        if (time <= keys[i][0]) {
            const float t0 = keys[i - 1][0];
            const float t1 = keys[i][0];
            const float f = t1 > t0 ? (time - t0) / (t1 - t0) : 1.0f;
            return keys[i - 1][1] + (keys[i][1] - keys[i - 1][1]) * f;
        }
    }
    const auto& last = keys.back().size() >= 2 ? keys.back() : keys.front();
    return last[1];
}

// Unknown property names and missing components are passed over silently, so a misspelt curve
// simply has no effect.
void ApplyProperty(SceneObject& object, std::string_view property, float value) {
    if (property == "active") {
        object.SetActive(value > 0.5f);
    } else if (property == "CanvasGroup.alpha") {
        if (auto* group = object.GetComponent<ui::CanvasGroup>()) {
            group->SetAlpha(value);
        }
    } else if (property == "Image.fillAmount") {
        if (auto* image = object.GetComponent<ui::Image>()) {
            image->SetFillAmount(value);
        }
    } else if (property == "Graphic.alpha") {
        if (auto* graphic = object.GetComponent<ui::Graphic>()) {
            // Only alpha is animated; the colour is read back first so that red, green and blue
            // survive.
            Color color = graphic->color();
            color.a = value;
            graphic->SetColor(color);
        }
    } else if (property == "RectTransform.x" || property == "RectTransform.y") {
        auto* rect = ui::RectTransform::Of(&object);
        // Each curve drives one axis. Reading the current position first lets an x curve and a y
        // curve on the same object work together.
        Vec2 position = rect->anchoredPosition();
        (property == "RectTransform.x" ? position.x : position.y) = value;
        rect->SetAnchoredPosition(position);
    } else if (property == "scale") {
        if (auto* rect = ui::RectTransform::Find(&object)) {
            rect->SetLocalScale({value, value, 1.0f});
        } else {
            object.transform().localScale = {value, value, 1.0f};
        }
    }
}

}  // namespace

void Animator::ResetTrigger(std::string_view name) {
    const auto it = triggers_.find(name);
    if (it != triggers_.end()) {
        triggers_.erase(it);
    }
}

// A bool that was never set reads as false, so a transition waiting for false passes without any
// setup.
bool Animator::GetBool(std::string_view name) const {
    const auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

// The pointer leads into controller.states and is kept in current_, so that list must not change
// while a state is playing.
const AnimatorState* Animator::FindState(std::string_view name) const {
    for (const auto& state : controller.states) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

bool Animator::Play(std::string_view state) {
    const AnimatorState* found = FindState(state);
    if (found == nullptr) {
        Log::Warning(
            fmt::format("Animator on {}: no state {}", gameObject() ? gameObject()->name() : "?", state));
        return false;
    }
    Enter(found);
    return true;
}

// Sets the clock only; no curve is applied until the next Advance. Entering the state that is
// already playing restarts it.
void Animator::Enter(const AnimatorState* state) {
    current_ = state;
    time_ = 0.0f;
    entered_ = true;
}

// Every enabling starts again from the default state, or from the first one when the default is
// unnamed or not found. A state chosen by Play before this is lost.
void Animator::OnEnable() {
    if (controller.states.empty()) {
        current_ = nullptr;
        return;
    }
    const AnimatorState* start =
        controller.defaultState.empty() ? nullptr : FindState(controller.defaultState);
    Enter(start ? start : &controller.states.front());
}

void Animator::Update() {
    Advance(Time::deltaTime());
}

// Takes the first transition in list order whose conditions all hold, so the order in the
// controller is the priority. Trigger, bool and exit time are combined with "and".
bool Animator::TryTransition() {
    for (const auto& transition : controller.transitions) {
        if (transition.from != "*" && (current_ == nullptr || transition.from != current_->name)) {
            continue;
        }
        // a transition that names nothing never fires on its own
        if (transition.trigger.empty() && transition.boolName.empty() && !transition.exitTime) {
            continue;
        }
        if (!transition.trigger.empty() && !triggers_.contains(transition.trigger)) {
            continue;
        }
        if (!transition.boolName.empty() && GetBool(transition.boolName) != transition.value) {
            continue;
        }
        // Exit time needs a state that does not loop and has reached its length. Advance clamps
        // the clock to that length, so the end pose is applied first and the transition follows in
        // a later step.
        if (transition.exitTime && (current_ == nullptr || current_->loop || time_ < current_->length)) {
            continue;
        }
        const AnimatorState* target = FindState(transition.to);
        if (target == nullptr) {
            continue;
        }
        // an any-state transition into the state on show would restart it every frame
        if (transition.from == "*" && target == current_ && transition.trigger.empty()) {
            continue;
        }
        // The trigger is used up only once the target is known to exist; one setting therefore
        // fires one transition, and a failed one leaves it set.
        if (!transition.trigger.empty()) {
            ResetTrigger(transition.trigger);
        }
        Enter(target);
        return true;
    }
    return false;
}

void Animator::Advance(float seconds) {
    if (current_ == nullptr) {
        return;
    }
    // a few transitions in one step at most, so a cycle of exit-time states cannot lock the frame
    for (int i = 0; i < 4 && TryTransition(); ++i) {
    }
    const AnimatorState* state = current_;
    const float before = time_;
    const float step = seconds * state->speed;
    float after = before + step;
    // The strict comparison leaves a clock standing exactly on the length in the old lap, and the
    // length test keeps fmod from dividing by zero.
    if (state->loop && state->length > 0.0f && after > state->length) {
        // The lap is split at the end so events on both sides fire. With length 1.0, a clock at
        // 0.9 and a step of 0.3, the first call covers 0.9 to 1.0 and the second covers the start
        // up to 0.2.
        FireEvents(entered_ ? -1.0f : before, state->length);
        entered_ = false;
        after = std::fmod(after, state->length);
        if (current_ != state) {
            return;  // an event switched the state
        }
        FireEvents(-1.0f, after);
    } else {
        if (!state->loop) {
            after = std::min(after, state->length);
        }
        // The range leaves out its lower end, so a freshly entered state starts from -1 to include
        // an event at time 0.
        FireEvents(entered_ ? -1.0f : before, after);
        entered_ = false;
    }
    if (current_ != state) {
        return;
    }
    time_ = after;
    ApplyCurves();
}

void Animator::FireEvents(float from, float to) {
    const AnimatorState* state = current_;
    if (state == nullptr || state->events.empty() || gameObject() == nullptr) {
        return;
    }
    // events of a state that has already reached its end fire only once
    if (!state->loop && from >= state->length && from >= 0.0f) {
        return;
    }
    // The names are copied before any receiver runs, because a receiver may change the state or
    // the controller this loop would be reading.
    std::vector<std::string> due;
    for (const auto& event : state->events) {
        if (event.time > from && event.time <= to) {
            due.push_back(event.function);
        }
    }
    for (const auto& function : due) {
        for (auto* receiver : gameObject()->GetComponents<AnimationEventReceiver>()) {
            receiver->OnAnimationEvent(function);
        }
        // Checked after all receivers have had the event: the remaining events belong to a state
        // that has been left or an animator that is gone.
        if (current_ != state || !IsAlive()) {
            return;
        }
    }
}

void Animator::ApplyCurves() {
    if (current_ == nullptr || gameObject() == nullptr) {
        return;
    }
    // An empty path means the animator's own object. Curves are applied in list order, so the
    // later of two on the same property wins.
    for (const auto& curve : current_->curves) {
        SceneObject* target = curve.path.empty() ? gameObject() : gameObject()->Find(curve.path);
        if (target != nullptr) {
            ApplyProperty(*target, curve.property, Evaluate(curve, time_));
        }
    }
}

// Only the controller is described; the current state and clock are set from it in OnEnable.
void Animator::DescribeFields(FieldList<Animator>& f) {
    f.Field("controller", &Animator::controller);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::Animator, "Animator");
