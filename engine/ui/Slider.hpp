/*
 * Declares a control that adds a ranged number, a direction and two optional rectangles to
 * Selectable. axis() and reversed() split the direction into an axis index and a flip, and both
 * the drawing and the pointer code rely on that pair. The public setters are defined out of line
 * because they also clamp or redraw.
 */
#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider; the fill rectangle
// and the handle show it.
#include "engine/runtime/Object.hpp"
#include "engine/ui/Notify.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIEvent.hpp"

namespace engine::ui {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LEFT_TO_RIGHT = 0, RIGHT_TO_LEFT = 1, BOTTOM_TO_TOP = 2, TOP_TO_BOTTOM = 3 };

    // Raised after the value is stored and redrawn, and only if it differs once clamped and
    // rounded.
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float value, Notify notify = Notify::Yes);
    float minValue() const { return minValue_; }
    void SetMinValue(float value);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);
    // The value as a fraction of the range.
    float normalizedValue() const;
    // The fraction is limited to 0 to 1 first; in a range of 10 to 20, 0.25 sets 12.5.
    void SetNormalizedValue(float value, Notify notify = Notify::Yes);
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);
    RectTransform* fillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

    void OnEnable() override;

    static void DescribeFields(FieldList<Slider>& f);

private:
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& data);
    // True when the value grows towards the left or the bottom, against the direction in which
    // anchors count.
    bool reversed() const {
        return direction_ == Direction::RIGHT_TO_LEFT || direction_ == Direction::TOP_TO_BOTTOM;
    }
    // 0 selects x and width, 1 selects y and height.
    int axis() const {
        return direction_ == Direction::LEFT_TO_RIGHT || direction_ == Direction::RIGHT_TO_LEFT ? 0 : 1;
    }
    // Used by field loading: no clamp, redraw or event, which leaves the range check to OnEnable.
    void SetValueField(float v) { value_ = v; }

    float value_ = 0;
    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LEFT_TO_RIGHT;
    // Either rectangle may be unset; drawing skips it, and pointer input falls back to the
    // slider's own area if neither offers a parent.
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
};

}  // namespace engine::ui
