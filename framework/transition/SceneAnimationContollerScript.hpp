#pragma once
// The root of the scene transition overlay: made from its template for a switch that leaves a scene other
// than the load scene, kept across the switch, and destroyed once its uncovering animation has ended.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "framework/transition/SceneAnimationScript.hpp"

#include <functional>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

class SceneAnimationContollerScript : public engine::Component {
public:
    engine::Ref<SceneAnimationScript> animationScript;
    // Raised when the overlay has finished, just before it destroys itself.
    std::vector<std::function<void()>> OnFinish;
    // The covering animation has reached its start event.
    bool started = false;

    void Awake() override;

    // Shows the animated part.
    void StartAnim();
    // Plays the covering part and waits, at the end of each frame, until it has covered the screen.
    engine::Task ShortAnim();
    // Plays the uncovering part; the overlay destroys itself when it ends.
    void FinishAnim();

    std::string TypeName() const override { return "SceneAnimationContollerScript"; }
    static void DescribeFields(engine::FieldList<SceneAnimationContollerScript>& f);

private:
    void OnPartStarted();
    void OnPartFinished();
    bool subscribed_ = false;
};
