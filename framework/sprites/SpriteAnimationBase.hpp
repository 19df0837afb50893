#pragma once
// What the two frame animations share: taking a set of sprite frames by asset address or from code,
// cycling it in a task on this component (a still picture for one frame), and holding one reference in the
// bundle loader's caches for the set and for a still sprite while they show them. The graphic they draw on
// (a 2D sprite renderer or a UI image) and the task's timing are the derived component's.
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "framework/assets/AssetArrayContainer.hpp"
#include "framework/assets/ReceiverRef.hpp"
#include "framework/sprites/SpriteReference.hpp"
#include "framework/sprites/SpriteSetReference.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

class SpriteAnimationBase : public engine::Component, public AssetArrayContainer<engine::Sprite> {
public:
    using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;

    // Seconds each frame stays.
    float timeDelta = 0.2f;
    // Seconds the first frame stays after each cycle; none when 0.
    float circleDelay = 0.0f;
    // Runs after each frame set arrives (see the derived SetSprites).
    std::function<void()> action;

    // The frames being cycled; empty while a still sprite or nothing shows.
    const Sprites& animSpritesList() const { return animSpritesList_; }
    // The index of the frame shown, -1 before the first.
    int currentId() const { return currentId_; }
    // Set while the frame shown is the first of a new cycle.
    bool endCircle() const { return endCircle_; }
    const engine::TaskHandle& spriteChangeCoroutine() const { return spriteChangeCoroutine_; }
    bool IsAnimating() const { return spriteChangeCoroutine_.IsRunning(); }

    // The frame set, as the array managers answer it: SetSprites.
    void SetAssets(Sprites sprites, const std::string& url) override;
    // A one-frame set.
    virtual void SetSprite(std::shared_ptr<engine::Sprite> sprite);
    // Shows one still sprite; none shows nothing.
    virtual void SetSingleSprite(std::shared_ptr<engine::Sprite> sprite);
    // No frames show nothing, one is a still sprite, more are cycled; then action runs.
    virtual void SetSprites(Sprites sprites);
    // Sets the frame time, takes the frames and starts.
    void SetSprites(Sprites sprites, float seconds);
    // Takes another animation's frames and frame time.
    void SetFromAnother(SpriteAnimationBase& other);
    // Stops on a still sprite: the one given, else the first frame; nothing to show shows nothing.
    void DisableAvatarAnimation(std::shared_ptr<engine::Sprite> sprite = nullptr);

    void SetTimeDelay(float seconds) { timeDelta = seconds; }
    void SetAfterCircleDelay(float seconds) { circleDelay = seconds; }
    float GetCurrentDelay() const { return timeDelta; }

    std::shared_ptr<engine::Sprite> GetSprite();
    void SetImageEnabled(bool enabled);
    // Keeps the colour, replaces its alpha.
    void SetImageAlpha(float alpha);
    float GetImageAlpha();
    // The size of this object's own UI rectangle; zero without one.
    engine::Vec2 GetRectTransformSize() const;
    void SetAction(std::function<void()> newAction) { action = std::move(newAction); }
    void ExecuteAction();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<SpriteAnimationBase>& f);

protected:
    enum class Shown { NOTHING, STILL, CYCLE };

    // The graphic of the derived component.
    virtual bool HasGraphic() = 0;
    virtual std::shared_ptr<engine::Sprite> GraphicSprite() = 0;
    // Puts the sprite on the graphic, enabled exactly when there is one.
    virtual void PutOnGraphic(std::shared_ptr<engine::Sprite> sprite) = 0;
    virtual void SetGraphicEnabled(bool enabled) = 0;
    virtual engine::Color GraphicColor() = 0;
    virtual void SetGraphicColor(engine::Color color) = 0;
    virtual const char* MissingGraphicError() const = 0;
    // The cycle. Stopping it from inside (a frame action) takes effect at its next wait.
    virtual engine::Task Animate() = 0;

    // A receiver for the answer to a new request: it is dropped when the frames change meanwhile.
    ReceiverRef<AssetArrayContainer<engine::Sprite>> NewRequest();
    // Any frames given directly supersede an answer still on its way.
    void CancelRequest() { ++request_; }

    // Nulls are dropped; no frames empties the graphic (an empty set is logged), one is a still sprite, more
    // are cycled. The same set again while it cycles keeps the cycle where it is.
    Shown TakeAndStart(Sprites sprites);
    // Starts the cycle over the frames taken; it starts by itself once the object is active if it is not.
    void EnableAnimation();
    void StopAnimation();
    // Stops, lets go of the frames and of the still sprite, and empties the graphic.
    void ClearFrames();
    // Shows the frame after the one shown (wrapping to 0 and setting endCircle); false when there is none.
    bool ShowNextFrame();
    // The graphic without touching references: a cycle's frames are held through their set.
    void SetImgSprite(std::shared_ptr<engine::Sprite> sprite);

private:
    class PendingAnswer;

    Sprites animSpritesList_;
    int currentId_ = -1;
    bool endCircle_ = false;
    engine::TaskHandle spriteChangeCoroutine_;
    uint64_t request_ = 0;
    SpriteSetReference setReference_;
    SpriteReference stillReference_;
};
