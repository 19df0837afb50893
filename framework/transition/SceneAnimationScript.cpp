/*
 * Stands between the overlay's animator and the code that controls it. Triggers go to the animator
 * through SetTrigger; its animations answer with named events, which OnAnimationEvent turns into
 * calls to the OnStart or OnFinish handlers. The image and label references are optional, and
 * setters skip those that are not set.
 */
#include "framework/transition/SceneAnimationScript.hpp"

#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"

namespace {
void Raise(const std::vector<std::function<void()>>& handlers) {
    // a handler may destroy the overlay; run copies
    const auto copy = handlers;
    for (const auto& handler : copy) {
        // Calling an empty std::function throws, so empty entries are passed over.
        if (handler) {
            handler();
        }
    }
}
}  // namespace

void SceneAnimationScript::Awake() {
    animator = GetComponent<engine::Animator>();
}

void SceneAnimationScript::StartAnimation() {
    Raise(OnStart);
}

void SceneAnimationScript::Finish() {
    // Hidden before the handlers run: one of them may destroy the overlay, and its object must not
    // be touched after that.
    gameObject()->SetActive(false);
    Raise(OnFinish);
}

void SceneAnimationScript::OnAnimationEvent(std::string_view function) {
    // The texts must match the event names stored in the animations; any other name is ignored.
    if (function == "StartAnimation") {
        StartAnimation();
    } else if (function == "Finish") {
        Finish();
    }
}

void SceneAnimationScript::SetFill(float amount) {
    if (runeShine) {
        runeShine->SetFillAmount(amount);
    }
    if (rune) {
        rune->SetFillAmount(amount);
    }
}

void SceneAnimationScript::SetDesc(const std::string& text) {
    if (desc) {
        desc->SetText(text);
    }
}

void SceneAnimationScript::SetTrigger(std::string_view name) {
    if (!animator) {
        animator = GetComponent<engine::Animator>();  // a part never shown has not woken yet
    }
    if (animator) {
        animator->SetTrigger(name);
    }
}

void SceneAnimationScript::DescribeFields(engine::FieldList<SceneAnimationScript>& f) {
    f.Field("runeShine", &SceneAnimationScript::runeShine)
        .Field("rune", &SceneAnimationScript::rune)
        .Field("desc", &SceneAnimationScript::desc);
}

ENGINE_REGISTER_COMPONENT(SceneAnimationScript);
