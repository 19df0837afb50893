/*
 * Plays sounds through a single audio source, which every playback method fetches through Source
 * and checks, so without one they do nothing. One-shot clips leave the source's own clip in place,
 * while PlayLoop replaces it. Awake has to run first, as it finds the source and claims Instance.
 */
#include "framework/sound/AudioScript.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/templates/FieldList.hpp"

void AudioScript::DescribeFields(engine::FieldList<AudioScript>& f) {
    f.Field("source", &AudioScript::source).Field("ButtonClick", &AudioScript::ButtonClick);
}

AudioScript::~AudioScript() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void AudioScript::Awake() {
    if (!source) {
        source = GetComponent<engine::AudioSource>();
    }
    // A later instance has its source by now, but neither takes over nor is kept across scenes
    // here.
    if (Instance != nullptr) {
        return;
    }
    Instance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    if (!source) {
        engine::Log::Error("AudioScript has no sound source: sounds are not played");
    }
}

void AudioScript::OnDestroy() {
    // A later instance going away must not clear the pointer to the first.
    if (Instance == this) {
        Instance = nullptr;
    }
}

engine::AudioSource* AudioScript::Source() {
    return source.Get();
}

void AudioScript::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (auto* s = Source(); s && clip) {
        s->PlayOneShot(clip);
    }
}

void AudioScript::PlayLoop(const std::shared_ptr<engine::AudioClip>& clip) {
    auto* s = Source();
    if (!s || !clip) {
        return;
    }
    // Clip and loop flag are set before Play, so the new clip starts out looping.
    s->SetClip(clip);
    s->SetLoop(true);
    s->Play();
}

void AudioScript::Stop() {
    if (auto* s = Source()) {
        s->Stop();
    }
}

void AudioScript::SetLoopPlaying(bool loop) {
    if (auto* s = Source()) {
        s->SetLoop(loop);
    }
}

void AudioScript::SetVolume(float volume) {
    if (auto* s = Source()) {
        s->SetVolume(volume);
    }
}

void AudioScript::Mute(bool mute) {
    if (auto* s = Source()) {
        s->SetMute(mute);
    }
}

void AudioScript::onSceneLoading(bool loading) {
    // Only the start of a load acts; a call with false does not resume the clip.
    if (loading) {
        Stop();
    }
}
