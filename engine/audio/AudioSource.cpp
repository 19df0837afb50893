/*
 * Turns a component's clip, loop, volume and mute settings into voices on the current audio
 * backend. The main clip's voice id sits in voice_, and one-shot voices sit in a list with their
 * own scale. Volume and mute changes are pushed to these voices as Effective() values, while
 * Stop() ends them and forgets their ids.
 */
#include "engine/audio/AudioSource.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"

#include <algorithm>

namespace engine {

void AudioSource::DescribeFields(FieldList<AudioSource>& f) {
    f.Field("loop", &AudioSource::SetLoop).Field("volume", &AudioSource::SetVolume);
    f.Field("mute", &AudioSource::SetMute);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) {
        return;
    }
    if (voice_ != 0) {
        Audio::backend().Stop(voice_);
        voice_ = 0;
    }
    clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (voice_ != 0) {
        Audio::backend().SetLooping(voice_, loop);
    }
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    // Re-applying the unchanged mute flag pushes the new volume to the playing voices.
    SetMute(mute_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    auto& backend = Audio::backend();
    if (voice_ != 0) {
        backend.SetVolume(voice_, Effective(1.0f));
    }
    for (const auto& shot : oneShots_) {
        // The stored scale lets the level be worked out again: volume 0.5 with scale 1.5 gives
        // 0.75, and volume 1 is capped at 1.
        backend.SetVolume(shot.voice, Effective(shot.scale));
    }
}

bool AudioSource::CanPlay() const {
    if (isActiveAndEnabled()) {
        return true;
    }
    Log::Warning(fmt::format("Can't play a disabled audio source ({})",
                             gameObject() ? gameObject()->Path() : std::string("?")));
    return false;
}

void AudioSource::Play() {
    if (!clip_ || !CanPlay()) {
        return;
    }
    auto& backend = Audio::backend();
    // The old voice stops first, so a restart does not overlap itself.
    if (voice_ != 0) {
        backend.Stop(voice_);
    }
    voice_ = backend.Play(clip_, loop_, Effective(1.0f));
}

void AudioSource::Stop() {
    auto& backend = Audio::backend();
    if (voice_ != 0) {
        backend.Stop(voice_);
        voice_ = 0;
    }
    for (const auto& shot : oneShots_) {
        backend.Stop(shot.voice);
    }
    oneShots_.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip || !CanPlay()) {
        return;
    }
    auto& backend = Audio::backend();
    // Ended one-shots are dropped here, so the list stays as long as what is heard.
    std::erase_if(oneShots_, [&backend](const OneShot& shot) { return !backend.IsPlaying(shot.voice); });
    // A scale above 1 is kept, since Effective() caps the product.
    const float scale = std::max(volumeScale, 0.0f);
    const VoiceId voice = backend.Play(clip, false, Effective(scale));
    if (voice != 0) {
        oneShots_.push_back({voice, scale});
    }
}

bool AudioSource::isPlaying() const {
    // The id outlives a clip that ended by itself, so the backend is asked.
    return voice_ != 0 && Audio::backend().IsPlaying(voice_);
}

}  // namespace engine
