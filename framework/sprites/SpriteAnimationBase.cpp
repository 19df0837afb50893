/*
 * Turns sets of sprites into a still picture or a running cycle and keeps them referenced while
 * they show. TakeAndStart chooses by the number of frames, EnableAnimation starts the derived
 * Animate task, and that task calls ShowNextFrame for each step. Changes of content raise
 * request_, which is how an answer to an older request is recognised. setReference_ covers a frame
 * set and stillReference_ a single sprite, so both have to change in step with what is shown.
 */
#include "framework/sprites/SpriteAnimationBase.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/RectTransform.hpp"

#include <boost/stacktrace.hpp>

#include <algorithm>
#include <sstream>

// Forwards a manager's answer unless the component is gone or its frames changed since it asked.
class SpriteAnimationBase::PendingAnswer final : public AssetArrayContainer<engine::Sprite> {
public:
    // The number is fixed at the time of asking: a request made at 4 is dropped once any
    // CancelRequest has raised request_ to 5.
    PendingAnswer(SpriteAnimationBase* owner, uint64_t request) : owner_(owner), request_(request) {}
    void SetAssets(Sprites sprites, const std::string& url) override {
        auto* owner = static_cast<SpriteAnimationBase*>(owner_.Get());
        if (owner != nullptr && owner->request_ == request_) {
            owner->SetAssets(std::move(sprites), url);
        }
    }

private:
    engine::Ref<engine::Component> owner_;
    uint64_t request_;
};

void SpriteAnimationBase::DescribeFields(engine::FieldList<SpriteAnimationBase>& f) {
    f.Field("timeDelta", &SpriteAnimationBase::timeDelta)
        .Field("circleDelay", &SpriteAnimationBase::circleDelay);
}

void SpriteAnimationBase::Awake() {
    if (!HasGraphic()) {
        engine::Log::Error(MissingGraphicError());
        return;
    }
    // Putting the graphic's own sprite back looks redundant, but it disables a graphic that starts
    // without one.
    SetImgSprite(GraphicSprite());
}

void SpriteAnimationBase::OnEnable() {
    // deactivation stopped the cycle; it goes on from the frame after the one shown
    if (animSpritesList_.size() > 1 && !IsAnimating() && HasGraphic()) {
        spriteChangeCoroutine_ = StartTask(Animate());
    }
}

void SpriteAnimationBase::OnDestroy() {
    // The cycle stops before its frames lose their references.
    StopAnimation();
    stillReference_.Release();
    setReference_.Release();
}

ReceiverRef<AssetArrayContainer<engine::Sprite>> SpriteAnimationBase::NewRequest() {
    // Raising the number first makes each request unique, so of two on their way only the later is
    // accepted.
    CancelRequest();
    return ReceiverRef<AssetArrayContainer<engine::Sprite>>(
        std::shared_ptr<AssetArrayContainer<engine::Sprite>>(
            std::make_shared<PendingAnswer>(this, request_)));
}

void SpriteAnimationBase::SetAssets(Sprites sprites, const std::string& url) {
    CancelRequest();
    if (sprites.empty()) {
        engine::Log::Warning("No animation frames at " + url);
    }
    // An empty answer is passed on as well: it empties the graphic and action still runs.
    SetSprites(std::move(sprites));
}

void SpriteAnimationBase::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
    SetSprites(Sprites{std::move(sprite)});
}

void SpriteAnimationBase::SetSprites(Sprites sprites) {
    CancelRequest();
    TakeAndStart(std::move(sprites));
    ExecuteAction();
}

// Unlike the overload above, this one does not run action. The frame time is set first, so a cycle
// that starts at once already waits the new time.
void SpriteAnimationBase::SetSprites(Sprites sprites, float seconds) {
    CancelRequest();
    timeDelta = seconds;
    TakeAndStart(std::move(sprites));
}

void SpriteAnimationBase::SetFromAnother(SpriteAnimationBase& other) {
    // Returning before CancelRequest also keeps an answer still on its way valid.
    if (&other == this) {
        return;
    }
    CancelRequest();
    timeDelta = other.timeDelta;
    if (other.animSpritesList_.empty()) {
        // the other shows a still sprite (or nothing): show the same
        SetSingleSprite(other.GetSprite());
        return;
    }
    // The list is copied, so the two animations share sprites but step through them independently.
    TakeAndStart(other.animSpritesList_);
}

SpriteAnimationBase::Shown SpriteAnimationBase::TakeAndStart(Sprites sprites) {
    if (!HasGraphic()) {
        engine::Log::Error("NULL Image component!");
        return Shown::NOTHING;
    }
    if (sprites.empty()) {
        engine::Log::Error("Error at elements count!");
    }
    // Nulls go before the count is judged: {a, null, b} cycles two frames, while {a, null} is a
    // still sprite.
    std::erase(sprites, nullptr);
    if (sprites.empty()) {
        ClearFrames();
        return Shown::NOTHING;
    }
    if (sprites.size() == 1) {
        // a one-frame set stays referenced while its frame shows
        setReference_.Replace(sprites);
        SetSingleSprite(sprites.front());
        return Shown::STILL;
    }
    // The vectors compare by sprite pointer and order, so equal pictures in different sprite
    // objects count as a new set.
    if (sprites == animSpritesList_ && IsAnimating()) {
        return Shown::CYCLE;
    }
    // the new set is counted before the old one is released, so a shared set never drops to zero between
    setReference_.Replace(sprites);
    stillReference_.Release();
    animSpritesList_ = std::move(sprites);
    EnableAnimation();
    return Shown::CYCLE;
}

void SpriteAnimationBase::SetSingleSprite(std::shared_ptr<engine::Sprite> sprite) {
    CancelRequest();
    if (!HasGraphic()) {
        return;
    }
    if (!sprite || gameObject() == nullptr) {
        ClearFrames();
        return;
    }
    StopAnimation();
    // The set keeps its reference only if the still sprite belongs to it, as when a cycle stops on
    // its own first frame.
    if (!setReference_.Contains(sprite.get())) {
        setReference_.Release();
    }
    // Emptied before SetActive below, because OnEnable would otherwise start the old cycle over
    // the still sprite.
    animSpritesList_.clear();
    stillReference_.Replace(sprite);
    SetImgSprite(std::move(sprite));
    if (!gameObject()->activeInHierarchy()) {
        gameObject()->SetActive(true);
    }
}

void SpriteAnimationBase::DisableAvatarAnimation(std::shared_ptr<engine::Sprite> sprite) {
    CancelRequest();
    StopAnimation();
    if (!sprite && !animSpritesList_.empty()) {
        // Copied out now, since SetSingleSprite empties the list.
        sprite = animSpritesList_.front();
    }
    if (!sprite) {
        std::ostringstream trace;
        // The trace shows which caller stopped the animation with nothing to show.
        trace << boost::stacktrace::stacktrace();
        engine::Log::Error("Null avatar sprite! \n" + trace.str());
        ClearFrames();
        return;
    }
    // the set stays held while its frame shows
    SetSingleSprite(std::move(sprite));
}

void SpriteAnimationBase::EnableAnimation() {
    if (gameObject() == nullptr) {
        engine::Log::Warning("Null go");
        return;
    }
    if (!HasGraphic()) {
        engine::Log::Error("NULL Image component!");
        return;
    }
    if (animSpritesList_.size() == 1) {
        SetSingleSprite(animSpritesList_.front());
        return;
    }
    if (animSpritesList_.empty()) {
        return;
    }
    // With the old task stopped, IsAnimating below can be true only if OnEnable has just started a
    // new one, which prevents two cycles on one graphic.
    StopAnimation();
    if (!gameObject()->activeSelf()) {
        gameObject()->SetActive(true);  // OnEnable starts the cycle
    }
    // Under an inactive parent no task starts here; OnEnable does it when the parent becomes
    // active.
    if (gameObject()->activeInHierarchy() && !IsAnimating()) {
        spriteChangeCoroutine_ = StartTask(Animate());
    }
}

void SpriteAnimationBase::StopAnimation() {
    StopTask(spriteChangeCoroutine_);
    // The empty handle makes IsAnimating false at once, even when a frame action stops the cycle
    // from inside and the task runs on to its next wait.
    spriteChangeCoroutine_ = {};
}

void SpriteAnimationBase::ClearFrames() {
    StopAnimation();
    setReference_.Release();
    animSpritesList_.clear();
    // With a graphic present, the null sprite also releases stillReference_, so both references
    // are gone afterwards.
    SetImgSprite(nullptr);
}

bool SpriteAnimationBase::ShowNextFrame() {
    const int count = static_cast<int>(animSpritesList_.size());
    if (count == 0) {
        return false;
    }
    int next = currentId_ + 1;
    // With 3 frames the index runs 0, 1, 2, then 3 wraps to 0 and sets endCircle_. The very first
    // frame is -1 + 1 = 0 and does not count as a wrap. The index outlives a change of set, so
    // this check also brings one left by a longer set back into range.
    endCircle_ = next >= count || next < 0;
    if (endCircle_) {
        next = 0;
    }
    currentId_ = next;
    PutOnGraphic(animSpritesList_[static_cast<size_t>(next)]);
    return true;
}

void SpriteAnimationBase::SetImgSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (!HasGraphic()) {
        return;
    }
    // Only a null sprite touches a reference here; callers showing a sprite must have referenced
    // it already.
    if (!sprite) {
        stillReference_.Release();
    }
    PutOnGraphic(std::move(sprite));
}

std::shared_ptr<engine::Sprite> SpriteAnimationBase::GetSprite() {
    return HasGraphic() ? GraphicSprite() : nullptr;
}

void SpriteAnimationBase::SetImageEnabled(bool enabled) {
    if (HasGraphic()) {
        SetGraphicEnabled(enabled);
    }
}

void SpriteAnimationBase::SetImageAlpha(float alpha) {
    if (HasGraphic()) {
        engine::Color color = GraphicColor();
        color.a = alpha;
        SetGraphicColor(color);
    }
}

float SpriteAnimationBase::GetImageAlpha() {
    // A missing graphic also gives 0, so the result alone does not tell it from a transparent one.
    return HasGraphic() ? GraphicColor().a : 0.0f;
}

engine::Vec2 SpriteAnimationBase::GetRectTransformSize() const {
    const auto* rect = engine::ui::RectTransform::Find(gameObject());
    return rect ? rect->size() : engine::Vec2{};
}

void SpriteAnimationBase::ExecuteAction() {
    if (action) {
        auto run = action;  // the action may replace itself
        run();
    }
}
