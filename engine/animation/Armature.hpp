#pragma once
// An armature of the skeletal-animation stand-in: one armature of a SkeletonData built under its object,
// each slot a picture (a UI image under a rect transform, a sprite renderer otherwise) placed every frame
// by its bone's pose. It plays one named animation at a time with a repeat count, can stop on any time
// of one, reports the current state and its time, and runs its animations' events.
//
// On a template: {"type": "Skeleton::Armature", "skeleton": "swords", "armatureName": "side",
// "animationName": "idle", "playTimes": 0, "timeScale": 1, "scale": 1}; "skeleton" names a text asset of
// the template's bundle (skeletons/*.json). Data that is refused leaves the armature empty.
#include "engine/animation/SkeletonData.hpp"
#include "engine/render/Affine2D.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <class T>
class FieldList;

class Armature : public Component {
public:
    struct AnimationState {
        std::string name;
        float currentTime = 0.0f;  // within the current pass, 0 to duration
        float duration = 0.0f;
        int playTimes = 0;  // 0: for ever
        int currentPlayTimes = 0;
        bool isPlaying = false;
        bool isCompleted = false;
    };

    // Template values, used when it wakes.
    std::string armatureName;
    std::string animationName;
    int playTimes = -1;
    float scale = 1.0f;

    const std::shared_ptr<SkeletonData>& data() const { return data_; }
    void SetData(std::shared_ptr<SkeletonData> data) { data_ = std::move(data); }
    // Builds the named armature of data under this object (an empty name: the first), replacing what
    // was built. False (logged) when data has no such armature.
    bool Build(std::shared_ptr<SkeletonData> data, std::string_view armature, float buildScale);
    const SkeletonData::Armature* armatureData() const { return armature_; }

    // Plays from the start; times: -1 the animation's own repeat, 0 for ever. False without it.
    bool Play(std::string_view animation, int times = -1);
    // Stops on a time of an animation (frame 0: its start), showing that pose.
    bool GotoAndStopByTime(std::string_view animation, float time);
    bool GotoAndStopByFrame(std::string_view animation, int frame = 0, float frameRate = 24.0f);
    void Stop();
    // The state last played or stopped on, or none.
    const AnimationState* animationState() const { return hasState_ ? &state_ : nullptr; }
    // That state when it is the current one, else none.
    const AnimationState* GetState(std::string_view animation) const;
    bool HasAnimation(std::string_view animation) const;
    // Seconds of one pass, or -1 without that animation.
    float GetAnimationDuration(std::string_view animation) const;
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float value);

    std::function<void(std::string_view event)> onFrameEvent;
    std::function<void(std::string_view animation)> onComplete;

    // Steps the animation by seconds of game time (Update calls it with the frame time).
    void Advance(float seconds);

    void Awake() override;
    void Update() override;

    std::string TypeName() const override { return "Skeleton::Armature"; }
    static void DescribeFields(FieldList<Armature>& f);

private:
    void Pose();
    void FireEvents(float from, float to);
    void ClearBuilt();

    std::shared_ptr<SkeletonData> data_;
    const SkeletonData::Armature* armature_ = nullptr;
    const SkeletonData::Animation* animation_ = nullptr;
    AnimationState state_;
    bool hasState_ = false;
    float timeScale_ = 1.0f;
    Ref<SceneObject> root_;
    std::vector<Ref<SceneObject>> slots_;
    std::vector<Vec2> slotScale_;
    std::vector<Affine2D> bones_;  // reused every frame
};

}  // namespace engine
