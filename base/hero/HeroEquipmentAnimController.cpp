/*
 * Plays the hammer's result clip through animator triggers and shares one flag, wait, between the
 * clip and whoever awaits it. A start raises the flag; the clip's StopWait event or StopAnim
 * lowers it, which lets a task in Wait finish. Enabling and disabling the component both go
 * through StopAnim, so a hammer switched off midway leaves no task waiting.
 */
#include "base/hero/HeroEquipmentAnimController.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/templates/FieldList.hpp"

void HeroEquipmentAnimController::DescribeFields(engine::FieldList<HeroEquipmentAnimController>& f) {
    f.Field("hammerParent", &HeroEquipmentAnimController::hammerParent);
}

void HeroEquipmentAnimController::Awake() {
    animator_ = GetComponent<engine::Animator>();
    wait = false;
}

void HeroEquipmentAnimController::OnEnable() {
    StopAnim();
    if (auto* hammer = hammerParent.Get()) {
        hammer->SetActive(false);
    }
}

void HeroEquipmentAnimController::OnDisable() {
    StopAnim();
}

void HeroEquipmentAnimController::Start(std::string_view result) {
    auto* animator = animator_.Get();
    if (animator == nullptr) {
        return;  // no clip would ever end the wait
    }
    if (auto* hammer = hammerParent.Get()) {
        hammer->SetActive(true);
    }
    animator->SetTrigger("start");
    animator->SetTrigger(result);
    wait = true;
}

void HeroEquipmentAnimController::StartSuccessAnim() {
    Start("success");
}

void HeroEquipmentAnimController::StartFailAnim() {
    Start("fail");
}

void HeroEquipmentAnimController::StopAnim() {
    if (auto* animator = animator_.Get()) {
        animator->SetTrigger("stop");
    }
    wait = false;
}

engine::Task HeroEquipmentAnimController::Wait() {
    const engine::Ref<HeroEquipmentAnimController> self(this);
    // The reference is tested before each read of wait, since the component may be destroyed
    // between two frames. With wait already off, the task ends without skipping a frame.
    while (self && self->wait) {
        co_await engine::NextFrame{};
    }
}

void HeroEquipmentAnimController::OnAnimationEvent(std::string_view function) {
    if (function == "StopWait") {
        StopWait();
    }
}
