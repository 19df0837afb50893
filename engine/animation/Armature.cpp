/*
 * Turns one armature of parsed skeleton data into a tree of scene objects and moves them with the
 * current animation. Build makes a root and one object per slot, and Play or the GotoAndStop calls
 * then choose an animation and write state_. Advance moves the state's time, fires the events it
 * passes and calls Pose, which works out bone matrices from that time and copies them onto the
 * slots. armature_ and animation_ point into data_, so they are valid only while that data is
 * held. Build must succeed before an animation can be found.
 */
#include "engine/animation/Armature.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/world2d/SpriteRenderer.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Degrees to radians; Pose divides by it to turn the result of atan2 back into degrees.
constexpr float RAD = std::numbers::pi_v<float> / 180.0f;

}  // namespace

void Armature::DescribeFields(FieldList<Armature>& f) {
    f.Custom("skeleton", [](Armature& a, const boost::json::value& v, FieldContext& context) {
        if (!v.is_string()) {
            throw FieldError("expected the name of a skeleton text");
        }
        const std::string name(v.get_string());
        const std::string text = context.ResolveText(name);
        // refused data leaves the armature empty: the template and its scene go on
        a.data_ =
            SkeletonData::Parse(name, text, [&context](std::string_view sprite) -> std::shared_ptr<Sprite> {
                try {
                    // A sprite that cannot be resolved becomes null here, so Parse logs a warning
                    // and keeps the slot without a picture instead of refusing the whole skeleton.
                    return context.ResolveSprite(sprite);
                } catch (const FieldError&) {
                    return nullptr;
                }
            });
    });
    // These values are only stored here and take effect in Awake, except timeScale, which goes
    // through its setter so that template values meet the same limits as calls from code.
    f.Field("armatureName", &Armature::armatureName)
        .Field("animationName", &Armature::animationName)
        .Field("playTimes", &Armature::playTimes)
        .Field("timeScale", &Armature::SetTimeScale)
        .Field("scale", &Armature::scale);
}

// Negative and non-finite values leave the old scale in place, and 250 becomes 100. Zero is
// accepted and freezes the animation, because Advance returns on a zero step.
void Armature::SetTimeScale(float value) {
    if (!std::isfinite(value) || value < 0.0f) {
        Log::Warning(fmt::format("Armature \"{}\": time scale {} refused",
                                 gameObject() ? gameObject()->name() : "", value));
        return;
    }
    timeScale_ = std::min(value, 100.0f);
}

void Armature::Awake() {
    // An armature already built from code is left alone. Without an animation name the slots stay
    // in the rest pose.
    if (data_ && armature_ == nullptr) {
        if (Build(data_, armatureName, scale) && !animationName.empty()) {
            Play(animationName, playTimes);
        }
    }
}

// Leaves data_ alone but drops everything derived from it, state included, so Pose and Advance do
// nothing until the next successful Build.
void Armature::ClearBuilt() {
    if (auto* root = root_.Get()) {
        Object::Destroy(root);
    }
    root_ = nullptr;
    slots_.clear();
    slotScale_.clear();
    armature_ = nullptr;
    animation_ = nullptr;
    hasState_ = false;
    state_ = {};
}

bool Armature::Build(std::shared_ptr<SkeletonData> data, std::string_view armature, float buildScale) {
    ClearBuilt();
    data_ = std::move(data);
    if (!data_) {
        return false;
    }
    // The pointer goes into the vector inside data_, which is why data_ is assigned before the
    // lookup.
    const SkeletonData::Armature* a = armature.empty()
                                          ? (data_->armatures.empty() ? nullptr : &data_->armatures.front())
                                          : data_->FindArmature(armature);
    if (a == nullptr) {
        Log::Error(fmt::format("Skeleton data \"{}\" has no armature \"{}\"", data_->name, armature));
        return false;
    }
    armature_ = a;
    if (!std::isfinite(buildScale) || buildScale <= 0.0f) {
        buildScale = 1.0f;
    }
    // The kind of picture follows the object itself: a rect transform must already be on it before
    // Build, or the slots become sprite renderers.
    const bool ui = ui::RectTransform::Find(gameObject()) != nullptr;
    SceneObject* root = SceneObject::Create(std::string(a->name), gameObject());
    if (ui) {
        auto* rt = ui::RectTransform::Of(root);
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetSizeDelta({0.0f, 0.0f});
        rt->SetAnchoredPosition({0.0f, 0.0f});
    }
    root->transform().localScale = {buildScale, buildScale, 1.0f};
    root_ = root;
    for (size_t i = 0; i < a->slots.size(); ++i) {
        const auto& slot = a->slots[i];
        SceneObject* o = SceneObject::Create(slot.name, root);
        const Vec2 pixels = slot.sprite ? slot.sprite->size() : Vec2{};
        // A size counts only when both sides are positive: 50 by 0 falls back to the sprite's
        // pixels, and to zero without a sprite.
        const Vec2 size = slot.size.x > 0.0f && slot.size.y > 0.0f ? slot.size : pixels;
        if (ui) {
            auto* rt = ui::RectTransform::Of(o);
            rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rt->SetSizeDelta(size);
            auto* image = o->AddComponent<ui::Image>();
            image->SetSprite(slot.sprite);
            image->SetColor(slot.color);
            image->SetRaycastTarget(false);
        } else {
            auto* sprite = o->AddComponent<SpriteRenderer>();
            sprite->SetSprite(slot.sprite);
            sprite->SetColor(slot.color);
            // The slot's index is its sorting order, so the order of the list decides which
            // picture covers which.
            sprite->SetSortingOrder(int(i));
        }
        // a sprite renderer draws at the sprite's pixels: a slot of another size scales it
        slotScale_.push_back(!ui && pixels.x > 0.0f && pixels.y > 0.0f
                                 ? Vec2{size.x / pixels.x, size.y / pixels.y}
                                 : Vec2{1.0f, 1.0f});
        slots_.push_back(o);
    }
    // Pose writes bones_ by index without growing it, so it has to be sized first. With no state
    // yet, the call below shows the rest pose.
    bones_.resize(a->bones.size());
    Pose();
    return true;
}

bool Armature::HasAnimation(std::string_view animation) const {
    return armature_ != nullptr && armature_->FindAnimation(animation) != nullptr;
}

float Armature::GetAnimationDuration(std::string_view animation) const {
    const auto* a = armature_ != nullptr ? armature_->FindAnimation(animation) : nullptr;
    return a != nullptr ? a->duration : -1.0f;
}

const Armature::AnimationState* Armature::GetState(std::string_view animation) const {
    return hasState_ && state_.name == animation ? &state_ : nullptr;
}

bool Armature::Play(std::string_view animation, int times) {
    const auto* a = armature_ != nullptr ? armature_->FindAnimation(animation) : nullptr;
    if (a == nullptr) {
        Log::Warning(fmt::format("Armature \"{}\" has no animation \"{}\"", gameObject()->name(), animation));
        return false;
    }
    animation_ = a;
    // A negative count takes the animation's own repeat count, while 0 is kept and means no end.
    state_ = {a->name, 0.0f, a->duration, times < 0 ? a->playTimes : times, 0, true, false};
    hasState_ = true;
    Pose();
    // Starting below zero lets events at time 0 fire at once; Advance would miss them, as its
    // ranges leave out their start.
    FireEvents(-1.0f, 0.0f);
    return true;
}

// Shows one moment without firing events. A time past the end is held at the duration, and a
// non-finite one becomes 0.
bool Armature::GotoAndStopByTime(std::string_view animation, float time) {
    const auto* a = armature_ != nullptr ? armature_->FindAnimation(animation) : nullptr;
    if (a == nullptr) {
        return false;
    }
    animation_ = a;
    const float t = std::isfinite(time) ? std::clamp(time, 0.0f, a->duration) : 0.0f;
    state_ = {a->name, t, a->duration, a->playTimes, 0, false, false};
    hasState_ = true;
    Pose();
    return true;
}

bool Armature::GotoAndStopByFrame(std::string_view animation, int frame, float frameRate) {
    // Frame 12 at 24 frames a second is 0.5 s. An unusable rate falls back to 24 and a negative
    // frame to 0.
    const float rate = std::isfinite(frameRate) && frameRate > 0.0f ? frameRate : 24.0f;
    return GotoAndStopByTime(animation, float(std::max(frame, 0)) / rate);
}

// Time and pose stay as they are, and the state can still be read; Play starts again from 0.
void Armature::Stop() {
    state_.isPlaying = false;
}

void Armature::Update() {
    Advance(Time::deltaTime());
}

void Armature::FireEvents(float from, float to) {
    if (animation_ == nullptr || !onFrameEvent) {
        return;
    }
    // copied first: a handler may play another animation
    const SkeletonData::Animation* a = animation_;
    for (const auto& e : a->events) {
        // The range leaves out from and includes to, so steps 0.3 to 0.4 and 0.4 to 0.5 fire an
        // event at 0.4 just once. Events are sorted by time when parsed, so they fire in order.
        if (e.time > from && e.time <= to) {
            onFrameEvent(e.name);
            if (animation_ != a) {
                return;
            }
        }
    }
}

void Armature::Advance(float seconds) {
    if (!hasState_ || !state_.isPlaying || animation_ == nullptr) {
        return;
    }
    // Negative or non-finite seconds count as 0, and such a step fires nothing and leaves the pose
    // alone.
    const float step = std::max(0.0f, std::isfinite(seconds) ? seconds : 0.0f) * timeScale_;
    if (step <= 0.0f) {
        return;
    }
    const SkeletonData::Animation* a = animation_;
    const float duration = a->duration;
    float t = state_.currentTime + step;
    if (duration <= 0.0f || t < duration) {
        const float from = state_.currentTime;
        // An animation without length stays at time 0; with a finite repeat count it completes on
        // this first step, otherwise it goes on playing.
        state_.currentTime = duration <= 0.0f ? 0.0f : t;
        FireEvents(from, state_.currentTime);
        if (duration <= 0.0f && state_.playTimes > 0) {
            state_.isPlaying = false;
            state_.isCompleted = true;
        }
    } else {
        FireEvents(state_.currentTime, duration);
        // The handler started another animation, whose fresh state must not receive this one's
        // pass count or time.
        if (animation_ != a) {
            return;
        }
        // however long the frame, one pass at most is counted (a stalled frame must not replay events)
        ++state_.currentPlayTimes;
        if (state_.playTimes > 0 && state_.currentPlayTimes >= state_.playTimes) {
            // Resting exactly on the duration keeps the last pose on screen instead of wrapping to
            // the first.
            state_.currentTime = duration;
            state_.isPlaying = false;
            state_.isCompleted = true;
        } else {
            // With duration 1, a step of 0.3 from 0.9 reaches 1.2: events up to 1 have fired
            // above, the time wraps to 0.2, and the next call fires those from 0 to 0.2.
            state_.currentTime = std::fmod(t - duration, duration);
            FireEvents(-1.0f, state_.currentTime);
        }
    }
    Pose();
    // Completion clears isPlaying, so later steps return early and do not report it again. The
    // call comes last so that a handler can start the next animation without this step posing over
    // it.
    if (state_.isCompleted && onComplete && animation_ == a) {
        onComplete(a->name);
    }
}

void Armature::Pose() {
    if (armature_ == nullptr) {
        return;
    }
    const auto& bones = armature_->bones;
    const SkeletonData::Animation* anim = hasState_ ? animation_ : nullptr;
    const float t = hasState_ ? state_.currentTime : 0.0f;
    for (size_t i = 0; i < bones.size(); ++i) {
        const auto& b = bones[i];
        Vec2 position = b.position;
        float rotation = b.rotation;
        Vec2 scaling = b.scale;
        if (anim != nullptr) {
            for (const auto& track : anim->tracks) {
                if (size_t(track.bone) == i) {
                    // Tracks are offsets from the rest pose: translation and rotation add, scale
                    // multiplies. A rest rotation of 30 with a key of 15 gives 45. The fallbacks
                    // are neutral, so a channel without keys changes nothing.
                    position = position + SkeletonData::Sample(track.translate, t, {});
                    rotation += SkeletonData::Sample(track.rotate, t, {}).x;
                    const Vec2 s = SkeletonData::Sample(track.scale, t, {1.0f, 1.0f});
                    scaling = {scaling.x * s.x, scaling.y * s.y};
                }
            }
        }
        const Affine2D local = Affine2D::TRS(position, rotation, scaling);
        // Parents come before their children in the list, so the parent's matrix is already the
        // one for this time.
        bones_[i] = b.parent >= 0 ? bones_[size_t(b.parent)] * local : local;
    }
    for (size_t i = 0; i < slots_.size(); ++i) {
        SceneObject* o = slots_[i].Get();
        if (o == nullptr) {
            continue;
        }
        const Affine2D& m = bones_[size_t(armature_->slots[i].bone)];
        const float sx = m.ScaleX();
        // A negative determinant means the matrix mirrors, which a rotation with positive scales
        // cannot express; the minus sign on y carries the flip.
        const float sy = m.Determinant() < 0.0f ? -m.ScaleY() : m.ScaleY();
        const float angle = std::atan2(m.b, m.a) / RAD;
        if (auto* rt = ui::RectTransform::Find(o)) {
            rt->SetAnchoredPosition({m.tx, m.ty});
        } else {
            o->transform().localPosition = {m.tx, m.ty, 0.0f};
        }
        o->transform().localRotation = angle;
        o->transform().localScale = {sx * slotScale_[i].x, sy * slotScale_[i].y, 1.0f};
    }
}

}  // namespace engine
