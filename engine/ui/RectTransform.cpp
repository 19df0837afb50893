/*
 * Computes rectangles from anchors, pivot and size delta, and writes the resulting position into
 * the object's transform. Sizes are not stored: rect() climbs the parents on each call, so a
 * change above shows at once. Positions are stored, so the anchor, pivot, size and position
 * setters end in Changed(), which syncs this object or its whole subtree. SyncLocalPosition() also
 * remembers what it wrote, which is how it notices moves made by others.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UIBehaviour.hpp"
#include "engine/world2d/Camera.hpp"

#include <typeinfo>

namespace engine::ui {

RectTransform* RectTransform::Find(const SceneObject* object) {
    if (!object) {
        return nullptr;
    }
    // The class is final, so a type comparison finds it without a dynamic_cast per component.
    for (const auto& c : object->components()) {
        if (typeid(*c) == typeid(RectTransform)) {
            return static_cast<RectTransform*>(c.get());
        }
    }
    return nullptr;
}

RectTransform* RectTransform::Of(SceneObject* object) {
    if (!object) {
        return nullptr;
    }
    if (auto* rt = Find(object)) {
        return rt;
    }
    return object->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    const SceneObject* o = gameObject();
    return o ? Find(o->parent()) : nullptr;
}

// With a parent 400 wide, anchors at 0.25 and 0.75 and a size delta of 20, the width is 200 + 20 =
// 220; a pivot of 0.5 puts the left edge at -110.
Rect RectTransform::RectInParent(Vec2 parentSize) const {
    const Vec2 size{parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                    parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Without a parent rectangle the parent size is zero, so the size delta alone is the size.
Rect RectTransform::rect() const {
    const RectTransform* p = parentRect();
    return RectInParent(p ? p->size() : Vec2{});
}

Vec2 RectTransform::size() const {
    const Rect r = rect();
    return {r.width, r.height};
}

void RectTransform::SetAnchorMin(Vec2 v) {
    anchorMin_ = v;
    Changed(true);
}

void RectTransform::SetAnchorMax(Vec2 v) {
    anchorMax_ = v;
    Changed(true);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Changed(true);
}

void RectTransform::SetPivot(Vec2 v) {
    pivot_ = v;
    Changed(true);
}

void RectTransform::SetSizeDelta(Vec2 v) {
    sizeDelta_ = v;
    Changed(true);
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    Changed(false);
}

// A size delta of 100, a pivot of 0.5 and an anchored position of 10 give -40 here and 60 for
// offsetMax.
Vec2 RectTransform::offsetMin() const {
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
    return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x),
            anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

// Moves the lower-left corner and leaves the other in place. Going from -40 to -20 in the example
// of offsetMin takes the size delta to 80 and the position to 20, so offsetMax stays 20 + 40 = 60.
void RectTransform::SetOffsetMin(Vec2 v) {
    const Vec2 offset = v - offsetMin();
    sizeDelta_ = sizeDelta_ - offset;
    anchoredPosition_ = anchoredPosition_ + Vec2{offset.x * (1 - pivot_.x), offset.y * (1 - pivot_.y)};
    Changed(true);
}

// The mirror case: offsetMin stays, because the position moves by the pivot's share of the growth.
void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 offset = v - offsetMax();
    sizeDelta_ = sizeDelta_ + offset;
    anchoredPosition_ = anchoredPosition_ + Vec2{offset.x * pivot_.x, offset.y * pivot_.y};
    Changed(true);
}

// Solves RectInParent for the size delta: a size of 300 in a parent of 400 with anchors 0 and 1
// gives -100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const RectTransform* p = parentRect();
    const Vec2 parentSize = p ? p->size() : Vec2{};
    if (axis == Axis::HORIZONTAL) {
        sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    } else {
        sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    }
    Changed(true);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool vertical = edge == Edge::TOP || edge == Edge::BOTTOM;
    const bool fromEnd = edge == Edge::TOP || edge == Edge::RIGHT;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    if (vertical) {
        anchorMin_.y = anchorMax_.y = anchor;
        sizeDelta_.y = size;
        // The position is that of the pivot, measured from the edge. TOP with inset 10, size 40
        // and pivot 0.5 gives -30, so the rectangle spans -50 to -10 below the parent's top.
        anchoredPosition_.y = fromEnd ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    } else {
        anchorMin_.x = anchorMax_.x = anchor;
        sizeDelta_.x = size;
        anchoredPosition_.x = fromEnd ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    }
    Changed(true);
}

std::array<Vec3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vec3{r.x, r.y, 0}, Vec3{r.x, r.y + r.height, 0}, Vec3{r.x + r.width, r.y + r.height, 0},
            Vec3{r.x + r.width, r.y, 0}};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    if (const SceneObject* o = gameObject()) {
        for (auto& c : corners) {
            c = o->transform().TransformPoint(c);
        }
    }
    return corners;
}

Vec3 RectTransform::localPosition() const {
    const SceneObject* o = gameObject();
    return o ? o->transform().localPosition : Vec3{};
}

void RectTransform::SetLocalPosition(Vec3 p) {
    SceneObject* o = gameObject();
    if (!o) {
        return;
    }
    // Takes in any direct move first, so that the difference below is measured from a position
    // that matches the anchors.
    SyncLocalPosition();
    const Vec3 current = o->transform().localPosition;
    anchoredPosition_ = anchoredPosition_ + Vec2{p.x - current.x, p.y - current.y};
    // Anchors do not govern z, so it is written straight to the transform.
    o->transform().localPosition.z = p.z;
    SyncLocalPosition();
}

Vec3 RectTransform::localScale() const {
    const SceneObject* o = gameObject();
    return o ? o->transform().localScale : Vec3{1, 1, 1};
}

void RectTransform::SetLocalScale(Vec3 s) {
    if (SceneObject* o = gameObject()) {
        o->transform().localScale = s;
    }
}

float RectTransform::localRotation() const {
    const SceneObject* o = gameObject();
    return o ? o->transform().localRotation : 0.0f;
}

void RectTransform::SetLocalRotation(float degrees) {
    if (SceneObject* o = gameObject()) {
        o->transform().localRotation = degrees;
    }
}

void RectTransform::SyncLocalPosition() {
    SceneObject* o = gameObject();
    if (!o) {
        return;
    }
    Vec3& local = o->transform().localPosition;
    // A position other than the last one written means that someone moved the transform: 50
    // written and 70 found adds 20 to the anchored position. Before the first sync there is
    // nothing to compare with, and the anchors overwrite x and y.
    if (hasWritten_ && (local.x != written_.x || local.y != written_.y)) {
        anchoredPosition_ = anchoredPosition_ + Vec2{local.x - written_.x, local.y - written_.y};
    }
    const RectTransform* p = parentRect();
    Vec2 target = anchoredPosition_;
    // The reference point lies between the anchors at the pivot's fraction, in the parent's local
    // space. A parent 400 wide with pivot 0.5 starts at -200; anchors 0.25 and 0.75 fall at -100
    // and 100, and a pivot of 0.5 gives 0.
    if (p) {
        const Rect pr = p->rect();
        const float minX = pr.x + anchorMin_.x * pr.width;
        const float maxX = pr.x + anchorMax_.x * pr.width;
        const float minY = pr.y + anchorMin_.y * pr.height;
        const float maxY = pr.y + anchorMax_.y * pr.height;
        target = target + Vec2{minX + (maxX - minX) * pivot_.x, minY + (maxY - minY) * pivot_.y};
    }
    local.x = target.x;
    local.y = target.y;
    written_ = target;
    hasWritten_ = true;
}

// A child without a rect transform ends the walk on its branch.
void RectTransform::SyncSubtree() {
    SyncLocalPosition();
    if (const SceneObject* o = gameObject()) {
        for (const SceneObject* child : o->children()) {
            if (auto* rt = Find(child)) {
                rt->SyncSubtree();
            }
        }
    }
}

// Children are placed from this rectangle's size and pivot, so those changes must reach them; a
// plain move leaves their local positions as they are.
void RectTransform::Changed(bool sizeOrPivot) {
    if (sizeOrPivot) {
        SyncSubtree();
    } else {
        SyncLocalPosition();
    }
}

const UiParts& RectTransform::parts() {
    const SceneObject* o = gameObject();
    if (!o) {
        return parts_;
    }
    // The cache holds as long as the same components stand in the same order. Enabling or
    // disabling one does not rebuild it, so readers check enabled() themselves, as LayoutUtility
    // does.
    const auto& list = o->components();
    bool same = list.size() == partsOf_.size();
    for (size_t i = 0; same && i < list.size(); ++i) {
        same = list[i].get() == partsOf_[i];
    }
    if (!same) {
        parts_ = UiParts{};
        partsOf_.clear();
        for (const auto& c : list) {
            // This component is recorded too, although it has no role, because the comparison
            // above runs over the full list.
            partsOf_.push_back(c.get());
            if (c.get() != this) {
                if (auto* ui = dynamic_cast<UIBehaviour*>(c.get())) {
                    ui->CollectParts(parts_);
                }
            }
        }
    }
    return parts_;
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const {
    const SceneObject* o = gameObject();
    if (!o) {
        return false;
    }
    Vec3 world{screen.x, screen.y, 0};
    // The root canvas decides the render mode for nested ones. With no canvas, the screen point is
    // taken as a world point.
    const Canvas* canvas = o->GetComponentInParent<Canvas>();
    if (canvas) {
        canvas = canvas->rootCanvas();
    }
    if (canvas && canvas->renderMode() == Canvas::RenderMode::WORLD_SPACE) {
        const Camera* camera = canvas->eventCamera();
        if (!camera) {
            return false;
        }
        world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    }
    const Vec3 p = o->transform().InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

// Testing in local space keeps the answer right for rotated and scaled rectangles.
bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return ScreenPointToLocalPoint(screen, local) && rect().Contains(local);
}

void RectTransform::DescribeFields(FieldList<RectTransform>& f) {
    // Anchors, pivot and size are bound as plain members, which does not run Changed(); position,
    // scale and rotation go through setters, the last two because their values live on the
    // transform.
    f.Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("sizeDelta", &RectTransform::sizeDelta_)
        .Field("anchoredPosition", &RectTransform::SetPositionField)
        .Field("localScale", &RectTransform::SetScaleField)
        .Field("localRotation", &RectTransform::SetRotationField);
}

}  // namespace engine::ui
