#pragma once
// The rectangle of a UI object, placed relative to its parent's rectangle: anchors (fractions of the
// parent), a pivot (fraction of itself), the size beyond the anchors and the pivot's offset from the
// anchors. It keeps the object's transform().localPosition in step, so world points and corners come
// from the ordinary transform (for a screen-space canvas, world units are screen pixels).
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"

#include <array>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class ILayoutController;
class ILayoutElement;
class Mask;
class RectMask2D;
class UIBehaviour;

// The UI roles of the components on one object.
struct UiParts {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    Mask* mask = nullptr;
    RectMask2D* rectMask = nullptr;
    ILayoutController* selfController = nullptr;   // a content size fitter
    ILayoutController* groupController = nullptr;  // a layout group
    std::vector<ILayoutElement*> layoutElements;
};

class RectTransform final : public Component {
public:
    enum class Axis { HORIZONTAL = 0, VERTICAL = 1 };
    enum class Edge { LEFT = 0, RIGHT = 1, TOP = 2, BOTTOM = 3 };

    // The object's rect transform, or nullptr.
    static RectTransform* Find(const SceneObject* object);
    // The object's rect transform, added when missing.
    static RectTransform* Of(SceneObject* object);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);

    // Lower-left and upper-right corners relative to their anchors.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // In local space: the pivot is the origin.
    Rect rect() const;
    Vec2 size() const;
    Rect RectInParent(Vec2 parentSize) const;
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, inset from it, with the given size along that axis (layout groups).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> GetLocalCorners() const;
    std::array<Vec3, 4> GetWorldCorners() const;

    Vec3 localPosition() const;
    // Moves by changing the anchored position, so the next layout keeps the move.
    void SetLocalPosition(Vec3 p);
    Vec3 localScale() const;
    void SetLocalScale(Vec3 s);
    float localRotation() const;
    void SetLocalRotation(float degrees);

    RectTransform* parentRect() const;
    // A screen point in this rectangle's local space (overlay canvases: world space is the screen; world
    // canvases: through their camera). False when the point cannot be mapped.
    bool ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    // Brings transform().localPosition in line with the anchors (layout calls this every frame). A move made
    // directly on the transform since the last sync is kept as a change of the anchored position.
    void SyncLocalPosition();
    void SyncSubtree();

    // The UI roles on this object; rebuilt when its component list changes.
    const UiParts& parts();

    static void DescribeFields(FieldList<RectTransform>& f);

private:
    void Changed(bool sizeOrPivot);
    void SetScaleField(Vec3 s) { SetLocalScale(s); }
    void SetRotationField(float r) { SetLocalRotation(r); }
    void SetPositionField(Vec2 p) { SetAnchoredPosition(p); }

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};
    Vec2 anchoredPosition_{};
    Vec2 written_{};
    bool hasWritten_ = false;

    UiParts parts_;
    std::vector<const Component*> partsOf_;  // the component list parts_ was built from
};

}  // namespace engine::ui
