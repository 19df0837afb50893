#pragma once
// Where sounds go: a device through SDL2_mixer, or nowhere (the silent backend). Voices are numbered once
// for the whole process, so a voice started on one backend reads as ended on the next.
#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

class AudioClip;

using VoiceId = uint64_t;  // 0: no voice

class AudioBackend {
public:
    AudioBackend();
    virtual ~AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    virtual std::string_view name() const = 0;
    // Makes the clip ready to start at once (the device backend decodes it here).
    virtual void Prepare(const AudioClip& clip) = 0;
    // Starts the clip from its beginning; volume 0..1. Returns 0 when it cannot start.
    virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Off: a looping voice ends with the pass it is in. On: a voice in its only pass keeps that one pass.
    virtual void SetLooping(VoiceId voice, bool loop) = 0;
    virtual void SetMasterVolume(float volume) = 0;
    virtual void StopAll() = 0;

    // Tags the decoded copies this backend keeps in clips.
    uint64_t id() const { return id_; }

protected:
    static VoiceId NextVoiceId();

private:
    uint64_t id_;
};

}  // namespace engine
