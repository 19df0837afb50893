#pragma once
// The construction site on a cell whose building is being built or upgraded: a hammer and sparks and a bar
// with the countdown. When the countdown ends the site plays its finish: the cell stops taking taps until
// its new view, the cell's picture fades to the finished building, the cell's new state is asked for, and
// the site removes itself. The site draws on the base's animated layer, above neighbouring cells.
#include "base/base/BuildAnimationView.hpp"
#include "base/base/BuildProgressbarScript.hpp"
#include "base/base/BuildingStateView.hpp"
#include "engine/animation/AnimationEventReceiver.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/world2d/ParticleSystem.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Base {

class BuildAnimationScript : public engine::Component, public engine::AnimationEventReceiver {
public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<BuildProgressbarScript> progress;
    engine::Ref<engine::SceneObject> canvasElement;
    engine::Ref<engine::ParticleSystem> particle;
    engine::Ref<engine::ParticleSystem> sparksParticle;
    engine::Ref<engine::SceneObject> sparksImage;
    engine::Ref<engine::SceneObject> hammerImage;
    std::shared_ptr<engine::AudioClip> beginBuildAudio;
    std::shared_ptr<engine::AudioClip> endBuildAudio;
    float onCompleteLifetime = 30.0f;
    int emitCount = 400;
    int endEmitCount = 10;
    float timeBetweenEmissions = 0.1f;
    float endBuildStartSpeed = 50.0f;
    float waitBeforeChangeSprite = 2.0f;
    // x: seconds per step of the dust's speed-up, y: how much each step adds
    engine::Vec2 speedTimeAndDelta{0.1f, 0.1f};
    float randomDirectionAmount = 0.1f;
    engine::Ref<ComponentSpriteScript> spriteComponent;
    bool show = true;

    static constexpr float WALL_OFFSET_Y = 360.0f;
    static constexpr int SPARKS_COUNT = 10;
    // Bundle values are capped: a burst never asks for more than the dust system can hold anyway.
    static constexpr int MAX_BURSTS = 100;

    void Awake() override;
    void OnEnable() override;

    void InitItems(const BuildingStateView& stateView, const std::optional<BuildAnimationView>& view,
                   std::function<void()> waitUpdateAction);
    // Milliseconds the countdown shows as left; 0 before its first report and once it ended.
    std::int64_t GetTimeLeft() const;
    // Called by the hammer's animation.
    void EmitSparks();
    void OnAnimationEvent(std::string_view function) override;

    std::string TypeName() const override { return "Base::BuildAnimationScript"; }
    static void DescribeFields(engine::FieldList<BuildAnimationScript>& f);

private:
    void Finish();
    engine::Task Completion(std::string nextUrl, std::int32_t cellId);
    engine::Task Picture(std::string nextUrl);
    void MoveToAnimatedLayer();
    engine::Task CountDown(double seconds);

    BuildingStateView stateView_;
    BuildAnimationView view_;
    std::function<void()> waitUpdateAction_;
    engine::TaskHandle completionTask_;
    engine::TaskHandle pictureTask_;
    engine::TaskHandle countDownTask_;
    // Without a bar the site keeps its own countdown, so the cell's taps are not held forever.
    double ownDeadline_ = -1.0;
};

}  // namespace Base
