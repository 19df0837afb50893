/*
 * Uncovers a scene once it reports ready. Awake finds the animator and audio source if none were
 * assigned and subscribes to the scene's ready event. That event triggers the hide animation,
 * whose own events then play the sound and destroy the object.
 */
#include "core/startup/LoadScreenFinish.hpp"

#include "core/bus/Messenger.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "framework/popups/PopupEvent.hpp"

void LoadScreenFinish::Awake() {
    if (!anim) {
        anim = GetComponent<engine::Animator>();
    }
    if (!source) {
        source = GetComponent<engine::AudioSource>();
    }
    // Captured as a Ref, so a broadcast that comes after the overlay is gone finds null and
    // returns.
    engine::Ref<LoadScreenFinish> self(this);
    Messenger<>::AddListener(
        POPUP_EVENT::SCENE_LOADED,
        [self] {
            auto* overlay = self.Get();
            if (overlay == nullptr) {
                return;
            }
            if (overlay->anim) {
                overlay->anim->SetTrigger(HIDE);
            } else {
                engine::Object::Destroy(overlay->gameObject());  // nothing to play: uncover at once
            }
        },
        gameObject());
}

// Repeated each frame because siblings added later would otherwise be drawn above the overlay.
void LoadScreenFinish::Update() {
    gameObject()->SetAsLastSibling();
}

void LoadScreenFinish::OnAnimationEvent(std::string_view function) {
    if (function == "OnHideEnded") {
        engine::Object::Destroy(gameObject());
    } else if (function == "PlaySound") {
        if (source && sound) {
            source->PlayOneShot(sound);
        }
    }
}

void LoadScreenFinish::DescribeFields(engine::FieldList<LoadScreenFinish>& f) {
    f.Field("anim", &LoadScreenFinish::anim).Field("source", &LoadScreenFinish::source);
}

ENGINE_REGISTER_COMPONENT(LoadScreenFinish);
