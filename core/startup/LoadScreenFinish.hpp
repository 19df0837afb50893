#pragma once
// An overlay that covers a scene until it reports ready (POPUP_EVENT SCENE_LOADED), then plays "HIDE" and
// destroys itself when the hide animation raises OnHideEnded. It stays on top of its parent's drawing order.
#include "engine/animation/AnimationEventReceiver.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
template <class T>
class FieldList;
}

class LoadScreenFinish : public engine::Component, public engine::AnimationEventReceiver {
public:
    static constexpr std::string_view HIDE = "HIDE";

    engine::Ref<engine::Animator> anim;
    std::shared_ptr<engine::AudioClip> sound;
    engine::Ref<engine::AudioSource> source;

    void Awake() override;
    void Update() override;
    void OnAnimationEvent(std::string_view function) override;

    std::string TypeName() const override { return "LoadScreenFinish"; }
    static void DescribeFields(engine::FieldList<LoadScreenFinish>& f);
};
