#pragma once
// The device backend on SDL2_mixer: each voice is a mixer channel; a clip is decoded once into a chunk in
// the device's format. Construct with Open(); it gives none when there is no device.
#include "engine/audio/AudioBackend.hpp"

#include <string>
#include <vector>

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    // Mixer channels: as many sounds as can be heard at once; a further one takes no channel.
    static constexpr int kChannels = 32;

    // nullptr, with reason telling why, when the audio device does not open.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& reason);
    ~SdlAudioBackend() override;

    std::string_view name() const override { return "sdl2_mixer"; }
    void Prepare(const AudioClip& clip) override;
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLooping(VoiceId voice, bool loop) override;
    void SetMasterVolume(float volume) override;
    void StopAll() override;

private:
    struct Channel {
        VoiceId voice = 0;
        std::shared_ptr<const AudioClip> clip;  // kept while its channel may still play it
        bool loop = false;
        uint32_t startTicks = 0;
    };
    SdlAudioBackend() = default;
    // The channel that plays this voice now, or -1.
    int ChannelOf(VoiceId voice) const;

    std::vector<Channel> channels_;
    bool ownsAudioSubsystem_ = false;
};

}  // namespace engine
