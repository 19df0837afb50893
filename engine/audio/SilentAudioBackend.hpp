#pragma once
// The backend without a device: nothing is heard, but every voice keeps time (by the engine's real-time
// clock) and the last sounds started are recorded, so tests can read what was played.
#include "engine/audio/AudioBackend.hpp"

#include <deque>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

struct PlayedSound {
    VoiceId voice = 0;
    std::string clip;  // the clip's name
    bool loop = false;
    float volume = 1.0f;
};

class SilentAudioBackend final : public AudioBackend {
public:
    // The record keeps this many of the latest sounds, so a long headless run stays small.
    static constexpr size_t kRecordLimit = 256;

    std::string_view name() const override { return "silent"; }
    void Prepare(const AudioClip&) override {}
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLooping(VoiceId voice, bool loop) override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }
    void StopAll() override { voices_.clear(); }

    // Sounds started, oldest first.
    const std::deque<PlayedSound>& played() const { return played_; }
    void ClearPlayed() { played_.clear(); }
    // A voice as it is now (its loop switch and volume); none once it ended.
    std::optional<PlayedSound> Voice(VoiceId voice) const;
    size_t PlayingCount() const;
    float masterVolume() const { return masterVolume_; }

private:
    struct Live {
        PlayedSound sound;
        std::shared_ptr<const AudioClip> clip;
        double start = 0.0;
        double end = 0.0;  // infinity while looping
    };
    const Live* FindLive(VoiceId voice) const;

    std::unordered_map<VoiceId, Live> voices_;
    std::deque<PlayedSound> played_;
    float masterVolume_ = 1.0f;
};

}  // namespace engine
