/*
 * Moves a cloud towards a target in its parent's space, a step each frame. Start works out the
 * path's ends from the parent's width, picks the first target and sets inited, which lets Update
 * begin. On arrival PickTarget sends the cloud back to the left with a new speed, height and
 * facing.
 */
#include "base/base/SingleCloudScript.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/sprites/AnimationRandom.hpp"

void SingleCloudScript::DescribeFields(engine::FieldList<SingleCloudScript>& f) {
    f.Field("speed", &SingleCloudScript::speed).Field("bordersY", &SingleCloudScript::bordersY);
}

// In Start, not Awake: the template's rectangles are all in place by then.
void SingleCloudScript::Start() {
    float width = 0.0f;
    if (const auto* rect = engine::ui::RectTransform::Find(gameObject())) {
        if (const auto* area = rect->parentRect()) {
            width = area->size().x;
        }
    }
    // A width of 1000 gives -900 and 900. Without a parent rectangle the width stays 0 and the
    // path runs from -400 to 400.
    bordersX = {-BORDER_OFFSET - width / 2.0f, width / 2.0f + BORDER_OFFSET};
    if (speed.x <= 0.0f && speed.y <= 0.0f) {
        engine::Log::Warning("Cloud " + gameObject()->name() + " has no speed and stays where it is");
    }
    PickTarget(true);
    // Set last, because Update would otherwise head for a target that has not been chosen.
    inited = true;
}

void SingleCloudScript::Update() {
    if (!inited) {
        return;
    }
    const engine::Vec2 position = Position();
    const engine::Vec2 toTarget = target - position;
    const float distance = toTarget.Length();
    // This also keeps the division by distance below away from zero.
    if (distance <= ARRIVED_DISTANCE) {
        PickTarget(false);
        return;
    }
    const float step = currentSpeed * engine::Time::deltaTime();
    // A long frame lands on the target and does not overshoot. At distance 10, speed 20 and 0.1
    // seconds the step is 2, a fifth of the way.
    SetPosition(step >= distance ? target : position + toTarget * (step / distance));
}

void SingleCloudScript::PickTarget(bool firstPass) {
    // The height is read before the jump below: a cloud that arrives at 30 and restarts at 80
    // drifts from 80 back to 30.
    target = {bordersX.y, Position().y};
    currentSpeed = AnimationRandom::Range(speed.x, speed.y);
    if (firstPass) {
        return;
    }
    SetPosition({bordersX.x, AnimationRandom::Range(bordersY.x, bordersY.y)});
    const float mirror = AnimationRandom::Coin() ? -1.0f : 1.0f;
    if (auto* rect = engine::ui::RectTransform::Find(gameObject())) {
        // The scale is set outright, not multiplied, so earlier flips do not add up.
        rect->SetLocalScale({mirror, 1.0f, 1.0f});
    } else {
        gameObject()->transform().localScale = {mirror, 1.0f, 1.0f};
    }
}

engine::Vec2 SingleCloudScript::Position() {
    if (auto* rect = engine::ui::RectTransform::Find(gameObject())) {
        rect->SyncLocalPosition();  // the anchors may have moved since the last layout
    }
    return gameObject()->transform().localPosition.xy();
}

void SingleCloudScript::SetPosition(engine::Vec2 position) {
    // Only x and y move; the depth is carried over.
    const float z = gameObject()->transform().localPosition.z;
    if (auto* rect = engine::ui::RectTransform::Find(gameObject())) {
        rect->SetLocalPosition({position.x, position.y, z});
    } else {
        gameObject()->transform().localPosition = {position.x, position.y, z};
    }
}
