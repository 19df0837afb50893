/*
 * Declares a component that receives drag and wheel events through handler interfaces and keeps
 * the settings and drag state that they and the per-frame update work on. The inline setters only
 * store their value, so calling one moves nothing at that moment. Both single-axis position
 * setters go through SetNormalized, which takes 0 for horizontal and 1 for vertical.
 */
#pragma once
// Scrolls a content rectangle inside a viewport by dragging (with inertia and an elastic or clamped edge)
// and by the mouse wheel. normalizedPosition is 0 at the left/bottom end and 1 at the right/top end.
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/UIBehaviour.hpp"
#include "engine/ui/UIEvent.hpp"

namespace engine {
template <class T>
class FieldList;
}

namespace engine::ui {

// A forward declaration is enough for the pointers and Ref handles here; a caller that
// dereferences content() or viewport() needs the full RectTransform header.
class RectTransform;

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    // The numbers are explicit, so reordering the names does not change the value each one stands
    // for.
    enum class MovementType { UNRESTRICTED = 0, ELASTIC = 1, CLAMPED = 2 };

    UIEvent<Vec2> onValueChanged;

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* content);
    // The visible area (this object's rectangle unless set).
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport);
    bool horizontal() const { return horizontal_; }
    // Stores the flag alone: content already shifted along this axis stays put and velocity_ keeps
    // its x part.
    void SetHorizontal(bool value) { horizontal_ = value; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float value) { elasticity_ = value; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool value) { inertia_ = value; }
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float value) { decelerationRate_ = value; }
    float scrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float value) { scrollSensitivity_ = value; }
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    // Zeroes the speed on both axes but leaves dragging_ and the content position as they are.
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    // Each axis is computed by its own getter, so x and y are independent fractions.
    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalized(value, 0); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalized(value, 1); }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    void OnEnable() override;
    void LateUpdate() override;
    void CollectParts(UiParts&) override {}

    static void DescribeFields(FieldList<ScrollRect>& f);

private:
    // An axis-aligned box held as two corners. size() is only meaningful while min is not above
    // max: min (0, -50) and max (100, 150) give (100, 200).
    struct Bounds {
        Vec2 min;
        Vec2 max;
        Vec2 size() const { return max - min; }
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 position);
    void SetNormalized(float value, int axis);
    float NormalizedOn(int axis) const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::ELASTIC;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1.0f;

    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 previousPosition_;
    // Starts false because previousPosition_ holds no real sample when the component is created.
    bool hasPrevious_ = false;
};

}  // namespace engine::ui
