/*
 * Runs a scene transition overlay from covering the screen to its own destruction. Awake
 * subscribes to the animated part and hides it; StartAnim must show it again before the animations
 * are of use. ShortAnim then triggers the covering and waits for the part's start event to set
 * started, and FinishAnim triggers the uncovering, whose end event leads to OnPartFinished.
 */
#include "framework/transition/SceneAnimationContollerScript.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"

void SceneAnimationContollerScript::Awake() {
    if (!animationScript) {
        animationScript = gameObject()->GetComponentInChildren<SceneAnimationScript>(true);
    }
    // The flag keeps a repeated Awake from subscribing twice, which would run the OnFinish
    // handlers twice.
    if (animationScript && !subscribed_) {
        subscribed_ = true;
        // The handlers are stored in the part and may be called after this controller is gone, so
        // they hold a Ref and check it instead of capturing this.
        engine::Ref<SceneAnimationContollerScript> self(this);
        animationScript->OnFinish.push_back([self] {
            if (auto* controller = self.Get()) {
                controller->OnPartFinished();
            }
        });
        animationScript->OnStart.push_back([self] {
            if (auto* controller = self.Get()) {
                controller->OnPartStarted();
            }
        });
        animationScript->gameObject()->SetActive(false);
    } else if (!animationScript) {
        engine::Log::Error("Scene transition overlay has no SceneAnimationScript: " + gameObject()->name());
    }
    if (gameObject()->parent() == nullptr) {
        engine::SceneManager::DontDestroyOnLoad(gameObject());
    }
}

void SceneAnimationContollerScript::StartAnim() {
    if (animationScript) {
        animationScript->gameObject()->SetActive(true);
    }
}

engine::Task SceneAnimationContollerScript::ShortAnim() {
    if (!animationScript) {
        co_return;
    }
    animationScript->SetTrigger(SceneAnimationScript::SHORT_TRIGGER);
    // Cleared for each run; a value left from an earlier covering would end the wait at once.
    started = false;
    engine::Ref<SceneAnimationContollerScript> self(this);
    // an overlay destroyed meanwhile covers nothing any more
    while (self && !self->started) {
        co_await engine::EndOfFrame{};
    }
}

void SceneAnimationContollerScript::FinishAnim() {
    if (animationScript) {
        animationScript->SetTrigger(SceneAnimationScript::FINISH_TRIGGER);
    }
}

void SceneAnimationContollerScript::OnPartStarted() {
    started = true;
}

void SceneAnimationContollerScript::OnPartFinished() {
    // Iterates over a copy, because a handler that adds to or clears OnFinish would invalidate the
    // loop.
    const auto handlers = OnFinish;
    for (const auto& handler : handlers) {
        if (handler) {
            handler();
        }
    }
    // Comes after the handlers, so they still find the overlay in place.
    engine::Object::Destroy(gameObject());
}

void SceneAnimationContollerScript::DescribeFields(engine::FieldList<SceneAnimationContollerScript>& f) {
    f.Field("animationScript", &SceneAnimationContollerScript::animationScript);
}

ENGINE_REGISTER_COMPONENT(SceneAnimationContollerScript);
