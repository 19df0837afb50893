#pragma once
// A state machine of timed animations driven by frame time: states with property curves and events,
// transitions on triggers, boolean parameters and the end of a state. Enabling the object starts again
// from the default state (parameters are kept).
#include "engine/animation/AnimatorController.hpp"
#include "engine/runtime/Component.hpp"

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

template <class T>
class FieldList;

class Animator : public Component {
public:
    AnimatorController controller;

    void SetTrigger(std::string_view name) { triggers_.emplace(name); }
    void ResetTrigger(std::string_view name);
    // Set and not yet taken by a transition.
    bool IsTriggerSet(std::string_view name) const { return triggers_.find(name) != triggers_.end(); }
    void SetBool(std::string_view name, bool value) { bools_.insert_or_assign(std::string(name), value); }
    bool GetBool(std::string_view name) const;

    // Jumps to a state (its time at 0); false for an unknown state.
    bool Play(std::string_view state);
    const std::string& currentState() const { return current_ ? current_->name : empty_; }
    bool IsInState(std::string_view state) const { return current_ && current_->name == state; }
    // Seconds played in the current state.
    float stateTime() const { return time_; }

    // One step of the given seconds (Update uses the frame time).
    void Advance(float seconds);

    void OnEnable() override;
    void Update() override;
    std::string TypeName() const override { return "Animator"; }

    static void DescribeFields(FieldList<Animator>& f);

private:
    const AnimatorState* FindState(std::string_view name) const;
    void Enter(const AnimatorState* state);
    bool TryTransition();
    void FireEvents(float from, float to);
    void ApplyCurves();

    const AnimatorState* current_ = nullptr;
    float time_ = 0.0f;
    // Events at time 0 fire on the first step after entering a state.
    bool entered_ = false;
    std::set<std::string, std::less<>> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    std::string empty_;
};

}  // namespace engine
