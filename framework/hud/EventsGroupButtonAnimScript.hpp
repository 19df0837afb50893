#pragma once
// The attention animation of a HUD event button: after a wait it sets the animator's "ShowAnim" trigger
// once; another show needs OnDefaultTriggered or a new view.
#include "engine/animation/Animator.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"

#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace UI {

class EventsGroupButtonAnimScript : public engine::Component {
public:
    static constexpr const char* SHOW_TRIGGER = "ShowAnim";

    engine::Ref<engine::Animator> anim;
    float MIN_TIME = 2.0f;
    float MAX_TIME = 4.0f;
    bool useMinInsteadOfRange = true;
    bool enableAnimation = true;

    void EnableAnimation(bool enable);
    // Bound on the animation's return to rest: with the animation enabled, wait for the next show.
    void OnDefaultTriggered();
    bool waiting() const { return waitHandle_.IsRunning(); }

    std::string TypeName() const override { return "UI::EventsGroupButtonAnimScript"; }
    static void DescribeFields(engine::FieldList<EventsGroupButtonAnimScript>& f);

private:
    void Restart();
    engine::Task Wait(float seconds);

    engine::TaskHandle waitHandle_;
};

}  // namespace UI
