#pragma once
// An overlay that follows the bundle preload: its slider shows the progress while its animation plays
// "PROCESS". Animation events: OnShowEnded, OnProcessEnded, PlaySound.
#include "engine/animation/AnimationEventReceiver.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/ui/Slider.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
template <class T>
class FieldList;
}

class LoadScreenStart : public engine::Component, public engine::AnimationEventReceiver {
public:
    static constexpr std::string_view PROCESS = "PROCESS";

    std::shared_ptr<engine::AudioClip> sound;
    // Plays `sound`; the overlay's own source, since the sound player lives in a higher layer.
    engine::Ref<engine::AudioSource> source;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::ui::Slider> slider;
    bool ended = true;
    bool showed = false;

    void Awake() override;

    engine::Task WaitShowed();
    engine::Task WaitEnded();

    void OnProgress(float progress);
    void OnLoaded();
    void OnAnimationEvent(std::string_view function) override;

    std::string TypeName() const override { return "LoadScreenStart"; }
    static void DescribeFields(engine::FieldList<LoadScreenStart>& f);
};
