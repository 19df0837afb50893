#pragma once
// A sound source on a scene object: one clip that it plays (looped or once) and one-shot sounds over it,
// all at the source's volume. Disabling or destroying the source silences what it started.
#include "engine/audio/AudioBackend.hpp"
#include "engine/runtime/Component.hpp"

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;
template <class T>
class FieldList;

class AudioSource final : public Component {
public:
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Another clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    // Also ends a playing loop with its current pass.
    void SetLoop(bool loop);
    float volume() const { return volume_; }
    // 0..1; applies at once to everything the source plays.
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // Starts the clip from its beginning (again, when it plays); nothing without a clip.
    void Play();
    // Stops the clip and the one-shots.
    void Stop();
    // Plays a clip once over whatever plays, at volume × volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // The clip (not the one-shots) is playing.
    bool isPlaying() const;

    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

    static void DescribeFields(FieldList<AudioSource>& f);

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    bool CanPlay() const;
    float Effective(float scale) const { return mute_ ? 0.0f : std::min(volume_ * scale, 1.0f); }

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
