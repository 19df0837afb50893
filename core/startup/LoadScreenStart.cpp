/*
 * Turns bundle preload messages into slider and animator state, and lets other tasks wait for the
 * animations. The two flags shared by the waits are set by animation events, not by the messages
 * themselves, so a wait ends when the picture has finished moving rather than when the data has
 * arrived.
 */
#include "core/startup/LoadScreenStart.hpp"

#include "core/bus/Messenger.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "framework/assets/AssetBundleEvent.hpp"

using AssetBundles::ASSET_BUNDLE_EVENT;

void LoadScreenStart::Awake() {
    if (!anim) {
        anim = GetComponent<engine::Animator>();
    }
    if (!source) {
        source = GetComponent<engine::AudioSource>();
    }
    engine::Ref<engine::SceneObject> owner(gameObject());
    Messenger<float>::AddListener(
        ASSET_BUNDLE_EVENT::ASSET_BUNDLE_LOAD_PROGRESS, [this](float p) { OnProgress(p); }, owner);
    Messenger<>::AddListener(
        ASSET_BUNDLE_EVENT::ASSET_BUNDLES_LOADED, [this] { OnLoaded(); }, owner);
    if (slider) {
        slider->gameObject()->SetActive(false);
    }
    ended = false;
    showed = false;
}

// Polls once a frame. The Ref lets the wait end as well when the overlay is destroyed, instead of
// reading a dead object.
engine::Task LoadScreenStart::WaitShowed() {
    engine::Ref<LoadScreenStart> self(this);
    while (self && !self->showed) {
        co_await engine::NextFrame{};
    }
}

engine::Task LoadScreenStart::WaitEnded() {
    engine::Ref<LoadScreenStart> self(this);
    while (self && !self->ended) {
        co_await engine::NextFrame{};
    }
}

void LoadScreenStart::OnProgress(float progress) {
    // Progress makes the overlay busy again: a WaitEnded started from here on lasts until the next
    // OnShowEnded or OnProcessEnded.
    ended = false;
    if (slider) {
        slider->SetMaxValue(1.0f);
        slider->SetValue(progress);
        slider->gameObject()->SetActive(true);
    }
    if (anim) {
        anim->SetBool(PROCESS, true);
    }
}

// Leaves ended alone; clearing PROCESS lets the animator move on, and OnProcessEnded then sets the
// flag.
void LoadScreenStart::OnLoaded() {
    if (anim) {
        anim->SetBool(PROCESS, false);
    }
    if (slider) {
        slider->SetValue(1.0f);
        slider->gameObject()->SetActive(false);
    }
}

void LoadScreenStart::OnAnimationEvent(std::string_view function) {
    if (function == "OnShowEnded") {
        ended = true;
        showed = true;
    } else if (function == "OnProcessEnded") {
        if (slider) {
            slider->gameObject()->SetActive(false);
        }
        ended = true;
    } else if (function == "PlaySound") {
        if (source && sound) {
            source->PlayOneShot(sound);
        }
    }
}

void LoadScreenStart::DescribeFields(engine::FieldList<LoadScreenStart>& f) {
    f.Field("source", &LoadScreenStart::source)
        .Field("anim", &LoadScreenStart::anim)
        .Field("slider", &LoadScreenStart::slider);
}

ENGINE_REGISTER_COMPONENT(LoadScreenStart);
