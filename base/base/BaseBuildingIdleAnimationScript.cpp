/*
 * Moves a set of labels along shared keyframe curves, one task per label. An animator event
 * reaches InitItems, which rebuilds the curves from deltaY and starts the tasks; each task then
 * waits its delay and calls Apply once a frame with its own clock. The curves must be built before
 * Apply runs, because an empty curve evaluates to 0 and would also give a scale of 0.
 */
#include "base/base/BaseBuildingIdleAnimationScript.hpp"

#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/camera/MainCameraScript.hpp"

#include <algorithm>
#include <cstddef>

void BaseBuildingIdleAnimationScript::DescribeFields(engine::FieldList<BaseBuildingIdleAnimationScript>& f) {
    f.Field("uguis", &BaseBuildingIdleAnimationScript::uguis)
        .Field("timeMod", &BaseBuildingIdleAnimationScript::timeMod)
        .Field("deltaY", &BaseBuildingIdleAnimationScript::deltaY)
        .Field("startDelay", &BaseBuildingIdleAnimationScript::startDelay);
}

// Smoothstep between the two keys around time, held at the end values outside them. With keys (0,
// 0) and (0.1, 1), time 0.025 gives s = 0.25 and a value of 0.156, not 0.25.
float BaseBuildingIdleAnimationScript::Curve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (time <= keys.front().first) {
        return keys.front().second;
    }
    if (time >= keys.back().first) {
        return keys.back().second;
    }
    // The two checks above keep time strictly inside the key range, so next is neither the first
    // key nor the end and next - 1 is valid.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time,
                         [](float t, const std::pair<float, float>& key) { return t < key.first; });
    const auto& [t1, v1] = *next;
    const auto& [t0, v0] = *(next - 1);
    const float s = (time - t0) / (t1 - t0);
    return v0 + (v1 - v0) * s * s * (3.0f - 2.0f * s);
}

void BaseBuildingIdleAnimationScript::Awake() {
    // over a map the labels draw with its camera, on their own sorting order
    auto* canvas = GetComponent<engine::ui::Canvas>();
    auto* map = MainCameraScript::Instance;
    if (canvas != nullptr && map != nullptr && map->GetMainCamera() != nullptr) {
        canvas->SetWorldCamera(map->GetMainCamera());
        canvas->SetOverrideSorting(true);
    }
}

void BaseBuildingIdleAnimationScript::OnAnimationEvent(std::string_view function) {
    if (function == "InitItems") {
        InitItems();
    }
}

// Old tasks are stopped first, or two of them would move the same label on different clocks. The
// delay follows the slot in uguis, so an empty slot still uses up its turn: with startDelay 1.5,
// slot 2 starts at 3 seconds even when slot 1 is empty.
void BaseBuildingIdleAnimationScript::InitItems() {
    for (const auto& task : tasks_) {
        StopTask(task);
    }
    tasks_.clear();
    BuildCurves();
    for (std::size_t i = 0; i < uguis.size(); ++i) {
        auto* label = uguis[i].Get();
        if (label == nullptr) {
            continue;
        }
        Apply(*label, 0.0f);  // unseen until its turn comes
        tasks_.push_back(StartTask(Float(uguis[i], startDelay * static_cast<float>(i))));
    }
}

void BaseBuildingIdleAnimationScript::BuildCurves() {
    for (Curve* curve : {&x_, &y_, &alpha_, &scale_}) {
        curve->keys.clear();
        curve->keys.reserve(KEY_COUNT);
    }
    for (int k = 0; k < KEY_COUNT; ++k) {
        const float time = static_cast<float>(k) * KEY_STEP;
        const float kf = static_cast<float>(k);
        y_.keys.emplace_back(time, kf * deltaY);
        x_.keys.emplace_back(time, 1.1f * kf * deltaY);
        // Hidden at key 0, opaque at keys 1 and 2, then a linear fall: key 3 gives 0.96 and key
        // 45, where the cycle ends, about 0.10.
        alpha_.keys.emplace_back(time, k == 0 ? 0.0f : k <= 2 ? 1.0f : 1.0f - (kf - 1.0f) / 49.0f);
        scale_.keys.emplace_back(time, k == 0 ? 1.0f : 0.8f);
    }
}

// Sets the position outright instead of adding to it, so only z survives from the template's
// placement.
void BaseBuildingIdleAnimationScript::Apply(engine::ui::Graphic& label, float time) const {
    auto* object = label.gameObject();
    auto* rect = engine::ui::RectTransform::Of(object);
    const engine::Vec3 position = rect->localPosition();
    rect->SetLocalPosition({x_.Evaluate(time), y_.Evaluate(time), position.z});
    label.SetColor({0.0f, 0.0f, 0.0f, alpha_.Evaluate(time)});
    const float scale = scale_.Evaluate(time);
    rect->SetLocalScale({scale, scale, rect->localScale().z});
}

engine::Task BaseBuildingIdleAnimationScript::Float(engine::Ref<engine::ui::Graphic> label, float delay) {
    if (delay > 0.0f) {
        co_await engine::WaitSeconds{delay};
    }
    float time = 0.0f;
    for (;;) {
        auto* graphic = label.Get();
        if (graphic == nullptr) {
            co_return;
        }
        Apply(*graphic, time);
        co_await engine::NextFrame{};
        time += engine::Time::deltaTime() * timeMod;
        // The overshoot is dropped, so a cycle restarts at the hidden first key.
        if (time > CYCLE_LENGTH) {
            time = 0.0f;
        }
    }
}
