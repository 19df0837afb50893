#pragma once
// A 2D touch and trigger area on a scene object. Subclasses give the shape in the object's local space;
// the collider follows its object's transform. Enabled colliders on active objects are the ones that
// take pointer events and trigger overlaps (Physics2D).
#include "engine/runtime/Component.hpp"
#include "engine/world2d/ParticleTriggerArea.hpp"
#include "engine/runtime/Math.hpp"

#include <vector>

namespace engine {

template <class T>
class FieldList;
class Rigidbody2D;

class Collider2D : public Component, public ParticleTriggerArea {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value) { isTrigger_ = value; }
    Vec2 offset() const { return offset_; }
    // Refused (logged) when not finite.
    void SetOffset(Vec2 offset);

    // The shape's corners in world space (at least three for a usable shape; none for an empty one).
    void WorldPolygon(std::vector<Vec2>& out) const;
    // The axis-aligned world rectangle around the shape (empty size for an empty shape).
    Rect bounds() const;
    bool OverlapPoint(Vec2 world) const override;
    // Whether the two shapes share any point.
    bool Overlaps(const Collider2D& other) const;
    // The body on this object or the nearest one above it; nullptr when there is none.
    Rigidbody2D* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    static void DescribeFields(FieldList<Collider2D>& f);

protected:
    // The shape's corners in the object's local space, offset not applied.
    virtual void LocalPolygon(std::vector<Vec2>& out) const = 0;
    // Whether a point of the object's local space (offset removed) lies in the shape.
    virtual bool LocalContains(Vec2 local) const;

private:
    bool isTrigger_ = false;
    Vec2 offset_{};
};

// Receives the pointer (touch 0 or the primary mouse button) on the colliders of its own object, hit
// through the camera whatever the UI shows: the game code decides what blocks a tap.
class IColliderPointerHandler {
public:
    virtual ~IColliderPointerHandler() = default;
    virtual void OnMouseDown() {}
    // The pointer was released over the collider it pressed (a click); before OnMouseUp.
    virtual void OnMouseUpAsButton() {}
    // The pointer that pressed this collider was released, wherever it is.
    virtual void OnMouseUp() {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseExit() {}
};

// Told when another collider starts to overlap a collider of its own object, where one side is a
// trigger and one side carries a body.
class ITriggerEnter2DHandler {
public:
    virtual ~ITriggerEnter2DHandler() = default;
    virtual void OnTriggerEnter2D(Collider2D& other) = 0;
};

}  // namespace engine
