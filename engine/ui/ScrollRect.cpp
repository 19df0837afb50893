/*
 * Moves a content rectangle behind a viewport by drag, wheel and inertia. Positions are compared
 * in the viewport's local space, and CalculateOffset gives the correction that brings the content
 * back to its limits. A drag stores its starting points and derives each new position from them;
 * once it ends, LateUpdate glides or springs the content on with the velocity it gathered during
 * the drag. LateUpdate also compares the position with the last frame's and raises onValueChanged,
 * so moves made elsewhere are reported there too.
 */
#include "engine/ui/ScrollRect.hpp"

#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far the content may stretch when pulled over past its edge. The result keeps the sign of
// over and nears viewSize without reaching it: 100 past the edge of a 500 view gives about 49.5.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) {
        return 0;
    }
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step went past the target, seen from the side it started on. It then stops on
    // the target, and the velocity comes out as 0.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

}  // namespace

void ScrollRect::SetContent(RectTransform* content) {
    content_ = content;
    // The stored position belongs to the old content; kept, it would make the swap look like a
    // move in the next LateUpdate.
    hasPrevious_ = false;
}

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.Get()) {
        return v;
    }
    return RectTransform::Find(gameObject());
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    viewport_ = viewport;
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform* v = viewport();
    if (!v) {
        return {};
    }
    const Rect r = v->rect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

// The box around the content's four corners in the viewport's local space, so scale and rotation
// of the content are taken into account.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* c = content_.Get();
    const RectTransform* v = viewport();
    if (!c || !v || !c->gameObject() || !v->gameObject()) {
        return {};
    }
    const auto corners = c->GetWorldCorners();
    // Starts inside out, so the first corner replaces both ends.
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const Vec3& w : corners) {
        const Vec3 p = v->gameObject()->transform().InverseTransformPoint(w);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view counts as the view's size, placed by its pivot.
    const Bounds view = ViewBounds();
    const Vec2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = At(view.size(), axis) - At(b.size(), axis);
        // With a view 500 high, content 300 high and a pivot y of 1, the missing 200 is all added
        // below and the top edge stays. Short content therefore rests at its pivot's side instead
        // of counting as out of range.
        if (excess > 0) {
            At(b.min, axis) -= excess * At(pivot, axis);
            At(b.max, axis) += excess * (1 - At(pivot, axis));
        }
    }
    return b;
}

// What must be added, after a move by delta, for the content to cover the view again; zero on an
// axis that does not scroll. With the view at 0..500 and the content at 0..800, a delta of 30
// gives -30.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType_ == MovementType::UNRESTRICTED) {
        return offset;
    }
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal_ : vertical_)) {
            continue;
        }
        const float min = At(content.min, axis) + At(delta, axis);
        const float max = At(content.max, axis) + At(delta, axis);
        // Content counts as at least the view's size, so a gap can open at one end only and the
        // second test can be an else. The tolerance keeps rounding from passing for a gap.
        if (min > At(view.min, axis) + 0.001f) {
            At(offset, axis) = At(view.min, axis) - min;
        } else if (max < At(view.max, axis) - 0.001f) {
            At(offset, axis) = At(view.max, axis) - max;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* c = content_.Get();
    if (!c) {
        return;
    }
    Vec2 p = c->anchoredPosition();
    if (horizontal_) {
        p.x = position.x;
    }
    if (vertical_) {
        p.y = position.y;
    }
    // Leaves the rectangle untouched when nothing changed.
    if (!(p == c->anchoredPosition())) {
        c->SetAnchoredPosition(p);
    }
}

// 0 when the lower ends of content and view meet, 1 when the upper ends do: with 300 hidden and
// the content starting 300 below the view's start, the result is 1. With nothing hidden there is
// no range to divide by, so it answers just 0 or 1.
float ScrollRect::NormalizedOn(int axis) const {
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const float hidden = At(content.size(), axis) - At(view.size(), axis);
    if (hidden <= 0.001f) {
        return At(view.min, axis) > At(content.min, axis) ? 1.0f : 0.0f;
    }
    return (At(view.min, axis) - At(content.min, axis)) / hidden;
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedOn(0);
}

float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedOn(1);
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetNormalized(p.x, 0);
    SetNormalized(p.y, 1);
}

// The reverse of NormalizedOn: 0.5 with 300 hidden puts the content's lower end 150 before the
// view's. The value is not limited to 0..1.
void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* c = content_.Get();
    if (!c) {
        return;
    }
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const float hidden = At(content.size(), axis) - At(view.size(), axis);
    const float targetMin = At(view.min, axis) - value * hidden;
    const float move = targetMin - At(content.min, axis);
    if (std::fabs(move) > 0.001f) {
        Vec2 p = c->anchoredPosition();
        At(p, axis) += move;
        c->SetAnchoredPosition(p);
        // Without this a glide still under way would carry the content off the position just set.
        velocity_ = {};
    }
}

// Stops a running glide before OnBeginDrag is reached, so a press alone is enough to hold the
// content.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button == PointerEventData::InputButton::LEFT) {
        velocity_ = {};
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* v = viewport();
    if (data.button != PointerEventData::InputButton::LEFT || !v || !content_.Get() ||
        !isActiveAndEnabled()) {
        return;
    }
    Vec2 local;
    if (!v->ScreenPointToLocalPoint(data.position, local)) {
        return;
    }
    // OnDrag measures from these two points rather than from the last event, so errors do not add
    // up and the content stays under the pointer.
    pointerStart_ = local;
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* v = viewport();
    if (!dragging_ || !v || !content_.Get()) {
        return;
    }
    Vec2 local;
    if (!v->ScreenPointToLocalPoint(data.position, local)) {
        return;
    }
    Vec2 position = contentStart_ + (local - pointerStart_);
    // The correction is worked out from where the content is now, so it is given the step from
    // there and not the whole drag.
    const Vec2 offset = CalculateOffset(position - content_->anchoredPosition());
    position = position + offset;
    // The position has already been pulled back to the edge; this gives part of the overshoot
    // back. The offset points against the pull, hence the subtraction: 100 too far in a 500 view
    // ends about 49.5 past the edge.
    if (movementType_ == MovementType::ELASTIC) {
        const Bounds view = ViewBounds();
        for (int axis = 0; axis < 2; ++axis) {
            if (At(offset, axis) != 0) {
                At(position, axis) -= RubberDelta(At(offset, axis), At(view.size(), axis));
            }
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button == PointerEventData::InputButton::LEFT) {
        // The velocity is left alone, for LateUpdate to glide on with.
        dragging_ = false;
    }
}

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* c = content_.Get();
    if (!c || !isActiveAndEnabled()) {
        return;
    }
    // A wheel notch moves the content 20 units; up shows what lies above.
    Vec2 delta{data.scrollDelta.x, -data.scrollDelta.y};
    // With one scrolling axis the stronger wheel direction drives it, so a sideways wheel also
    // moves a vertical list.
    if (vertical_ && !horizontal_) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) {
            delta.y = delta.x;
        }
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) {
            delta.x = delta.y;
        }
        delta.y = 0;
    }
    Vec2 position = c->anchoredPosition() + delta * (20.0f * scrollSensitivity_);
    // Only clamped movement is held back here. Elastic content may pass its edge and is sprung
    // back in LateUpdate.
    if (movementType_ == MovementType::CLAMPED) {
        position = position + CalculateOffset(position - c->anchoredPosition());
    }
    SetContentPosition(position);
}

void ScrollRect::OnEnable() {
    // Forgets where the content was before it was disabled, so a move made meanwhile counts
    // neither as speed nor as a change.
    hasPrevious_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.Get();
    if (!c) {
        return;
    }
    const float dt = Time::deltaTime();
    const Vec2 offset = CalculateOffset({});
    // Skipped at a time step of zero, and when the content is both in range and at rest.
    if (!dragging_ && dt > 0 && (!(offset == Vec2{}) || !(velocity_ == Vec2{}))) {
        Vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Each axis is handled by itself: one can spring back while the other still glides.
            // Speeds below 1 unit a second become 0, or the motion would fade without ever ending.
            if (movementType_ == MovementType::ELASTIC && At(offset, axis) != 0) {
                float speed = At(velocity_, axis);
                At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis),
                                                speed, elasticity_, dt);
                if (std::fabs(speed) < 1) {
                    speed = 0;
                }
                At(velocity_, axis) = speed;
            } else if (inertia_) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.25, half a second leaves 0.5 of it.
                At(velocity_, axis) *= std::pow(decelerationRate_, dt);
                if (std::fabs(At(velocity_, axis)) < 1) {
                    At(velocity_, axis) = 0;
                }
                At(position, axis) += At(velocity_, axis) * dt;
            } else {
                At(velocity_, axis) = 0;
            }
        }
        if (movementType_ == MovementType::CLAMPED) {
            position = position + CalculateOffset(position - c->anchoredPosition());
        }
        SetContentPosition(position);
    }
    // Blends towards the speed of this frame's movement, so one uneven frame does not decide the
    // glide: a frame of 0.02 s moves it 20% of the way. It needs the last frame's position, so it
    // must come before that is replaced below.
    if (dragging_ && inertia_ && dt > 0 && hasPrevious_) {
        const Vec2 fresh = (c->anchoredPosition() - previousPosition_) / dt;
        const float k = std::min(1.0f, dt * 10);
        velocity_ = velocity_ + (fresh - velocity_) * k;
    }
    // Read before the listeners run: if one of them moves the content, the next LateUpdate sees
    // the difference and reports it. The first frame after a reset only records the position.
    const Vec2 now = c->anchoredPosition();
    if (!hasPrevious_ || !(now == previousPosition_)) {
        if (hasPrevious_) {
            onValueChanged.Invoke(normalizedPosition());
        }
        previousPosition_ = now;
        hasPrevious_ = true;
    }
}

// Binds field names to the settings; the state of a drag or glide is not among them.
void ScrollRect::DescribeFields(FieldList<ScrollRect>& f) {
    f.Field("content", &ScrollRect::content_)
        .Field("viewport", &ScrollRect::viewport_)
        .Field("horizontal", &ScrollRect::horizontal_)
        .Field("vertical", &ScrollRect::vertical_)
        .Field("movementType", &ScrollRect::movementType_)
        .Field("elasticity", &ScrollRect::elasticity_)
        .Field("inertia", &ScrollRect::inertia_)
        .Field("decelerationRate", &ScrollRect::decelerationRate_)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity_);
}

}  // namespace engine::ui
