/*
 * Keeps a number within a range and maps it both ways, from value to the anchors of the fill and
 * handle and from pointer position to value. Pointer input runs through UpdateFromPointer and
 * SetNormalizedValue into SetValue, which clamps, redraws and then notifies. Field loading writes
 * the members directly, so OnEnable clamps and redraws without raising the event.
 */
#include "engine/ui/Slider.hpp"

#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Slider::Clamp(float v) const {
    // The limits are sorted because std::clamp requires low not above high, and minValue_ may be
    // the larger one.
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::SetValue(float value, Notify notify) {
    // NaN would pass through the clamp and compare unequal to every value, so it is dropped before
    // it can be stored.
    if (std::isnan(value)) {
        return;
    }
    const float v = Clamp(value);
    const bool changed = v != value_;
    value_ = v;
    // Redrawn even when the value is the same, since the range may have moved: 5 in 0 to 10 sits
    // at 0.5, but in 0 to 20 at 0.25.
    UpdateVisuals();
    if (changed && notify == Notify::Yes) {
        onValueChanged.Invoke(value_);
    }
}

void Slider::SetMinValue(float value) {
    minValue_ = value;
    SetValue(value_);
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    SetValue(value_);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero, so it counts as the start.
    if (maxValue_ == minValue_) {
        return 0;
    }
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value, Notify notify) {
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(value, 0.0f, 1.0f), notify);
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect_.Get()) {
        Vec2 min{0, 0};
        Vec2 max{1, 1};
        // A reversed fill grows from the far end: at 0.3 it spans 0.7 to 1 instead of 0 to 0.3.
        if (reversed()) {
            (a == 0 ? min.x : min.y) = 1 - n;
        } else {
            (a == 0 ? max.x : max.y) = n;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        Vec2 min{0, 0};
        Vec2 max{1, 1};
        // Both anchors meet at one point along the axis, while the other axis stays stretched from
        // 0 to 1.
        const float at = reversed() ? 1 - n : n;
        (a == 0 ? min.x : min.y) = at;
        (a == 0 ? max.x : max.y) = at;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& data) {
    // The area the value runs along: the handle's or the fill's parent, else the slider itself.
    RectTransform* area = nullptr;
    // The handle comes first in the list, so its parent wins over the fill's.
    for (RectTransform* r : {handleRect_.Get(), fillRect_.Get()}) {
        if (r && !area) {
            area = r->parentRect();
        }
    }
    if (!area) {
        area = rectTransform();
    }
    Vec2 local;
    if (!area->ScreenPointToLocalPoint(data.position, local)) {
        return;
    }
    const Rect r = area->rect();
    const float length = axis() == 0 ? r.width : r.height;
    if (length <= 0) {
        return;
    }
    // Subtracting the rectangle's lower edge makes the fraction independent of the local origin:
    // with x -50 and width 200, local 0 gives 0.25, or 0.75 when reversed.
    float t = axis() == 0 ? (local.x - r.x) / length : (local.y - r.y) / length;
    t = std::clamp(t, 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable() && data.button == PointerEventData::InputButton::LEFT) {
        UpdateFromPointer(data);
    }
}

void Slider::OnDrag(PointerEventData& data) {
    // Checked on each drag event, because the control can be disabled in the middle of a drag.
    if (IsInteractable() && data.button == PointerEventData::InputButton::LEFT) {
        UpdateFromPointer(data);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    // The slider should follow the pointer at once, without waiting for it to travel the drag
    // threshold.
    data.useDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    value_ = Clamp(value_);
    UpdateVisuals();
}

void Slider::DescribeFields(FieldList<Slider>& f) {
    f.Inherit<Selectable>()
        .Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("value", &Slider::SetValueField)
        .Field("direction", &Slider::direction_)
        .Field("fillRect", &Slider::fillRect_)
        .Field("handleRect", &Slider::handleRect_);
}

}  // namespace engine::ui
