#include "framework/effects/CGAScript.hpp"

#include "engine/runtime/Time.hpp"

#include <algorithm>
#include <cmath>

void CGAScript::Awake() {
    group_ = gameObject()->GetComponent<engine::ui::CanvasGroup>();
}

void CGAScript::ShowGroup(float showTime) {
    StartFade(1.0f, showTime);
}

void CGAScript::HideGroup(float hideTime) {
    StartFade(0.0f, hideTime);
}

void CGAScript::SetAlpha(float alpha) {
    fade_.Stop();
    if (auto* group = group_.Get()) {
        group->SetAlpha(alpha);
    }
}

void CGAScript::StartFade(float target, float time) {
    fade_.Stop();
    if (group_.Get() == nullptr) {
        return;
    }
    if (!gameObject()->activeInHierarchy()) {
        group_->SetAlpha(target);  // no task runs on an inactive object: end where the fade would
        return;
    }
    fade_ = StartTask(Fade(target, time));
}

engine::Task CGAScript::Fade(float target, float time) {
    const double fixedStep = engine::Time::fixedDeltaTime() > 0 ? engine::Time::fixedDeltaTime() : 0.02;
    // A time of 0 (or not finite) ends at once; one that is not a whole number of steps ends on the step
    // after its last whole one, never past the target and never short of it.
    const double steps = std::isfinite(time) && time > 0 ? std::ceil(time / fixedStep) : 0.0;
    float current = group_->alpha();
    const float step = steps > 0 ? static_cast<float>((target - current) / (time / fixedStep)) : 0.0f;
    for (double done = 0;; ++done) {
        auto* group = group_.Get();
        if (group == nullptr) {
            co_return;
        }
        if (std::fabs(current - target) <= SNAP || done >= steps) {
            group->SetAlpha(target);
            co_return;
        }
        const float next = current + step;
        current = (target - current) * (target - next) <= 0 ? target : next;
        group->SetAlpha(current);
        co_await engine::WaitForFixedUpdate{};
    }
}
