/*
 * One endless coroutine, started on enable, drives the star. It advances an angle by frame time,
 * gets the scale from ScaleAt and writes both to the rectangle through Apply. Between turns it
 * sleeps for a random time.
 */
#include "framework/effects/StarShineAnimScript.hpp"

#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/sprites/AnimationRandom.hpp"

#include <algorithm>

namespace UI {

void StarShineAnimScript::DescribeFields(engine::FieldList<StarShineAnimScript>& f) {
    f.Field("startDelay", &StarShineAnimScript::startDelay)
        .Field("speed", &StarShineAnimScript::speed)
        .Field("minCircleDelay", &StarShineAnimScript::minCircleDelay)
        .Field("maxCircleDelay", &StarShineAnimScript::maxCircleDelay);
}

void StarShineAnimScript::OnEnable() {
    StartTask(Turn());
}

float StarShineAnimScript::ScaleAt(float angle, float lastScale) {
    // Both ramps are linear over 60 degrees: 30 gives 0.5 on the way up and 330 gives 0.5 on the
    // way down. Between them the last scale is held.
    if (angle < 60) {
        return angle / 60;
    }
    if (angle > 300) {
        return 1 - (angle - 300) / 60;
    }
    return lastScale;
}

void StarShineAnimScript::Apply(float angle, float scale) {
    if (auto* rect = engine::ui::RectTransform::Find(gameObject())) {
        rect->SetLocalRotation(-angle);
        rect->SetLocalScale({scale, scale, 1});
    }
}

engine::Task StarShineAnimScript::Turn() {
    float angle = 0;
    float scale = 0;
    Apply(angle, scale);
    co_await engine::WaitSeconds{startDelay};
    for (;;) {
        while (angle < 360) {
            // a template speed of 0 or less still turns, at the default pace
            const float pace = speed > 0 ? speed : 200.0f;
            // The cap makes the last step land exactly on 360, where the scale is 0, so the star
            // is invisible while it rests.
            angle = std::min(360.0f, angle + engine::Time::deltaTime() * pace);
            scale = ScaleAt(angle, scale);
            Apply(angle, scale);
            co_await engine::NextFrame{};
        }
        // Sorting the two delays lets them be given in either order.
        const float lo = std::min(minCircleDelay, maxCircleDelay);
        const float hi = std::max(minCircleDelay, maxCircleDelay);
        co_await engine::WaitSeconds{AnimationRandom::Range(lo, hi)};
        angle = 0;
    }
}

}  // namespace UI
