#pragma once
// The one sound player of the process: one-shot effects over one looped background clip, all through the
// sound source set in the scene. The first instance becomes Instance and survives scene changes.
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/runtime/Component.hpp"

#include <memory>

namespace engine {
template <class T>
class FieldList;
}

class AudioScript : public engine::Component {
public:
    static inline AudioScript* Instance = nullptr;

    // Scene data: the source every clip plays through (the one on this object when not set) and the click.
    engine::Ref<engine::AudioSource> source;
    std::shared_ptr<engine::AudioClip> ButtonClick;

    ~AudioScript() override;
    void Awake() override;
    void OnDestroy() override;

    // Once, over whatever plays; nothing for no clip.
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
    // Replaces the background clip and loops it; nothing for no clip.
    void PlayLoop(const std::shared_ptr<engine::AudioClip>& clip);
    void Stop();
    void SetLoopPlaying(bool loop);
    void SetVolume(float volume);
    void Mute(bool mute);
    // A scene starts loading: the source goes quiet.
    void onSceneLoading(bool loading);

    static void DescribeFields(engine::FieldList<AudioScript>& f);

private:
    engine::AudioSource* Source();
};
