/*
 * Gives layout groups their common steps: collecting the children to arrange, storing the totals
 * reported for each axis, and turning alignment and padding into positions. Axis 0 is horizontal
 * and axis 1 vertical, counted from the top. CalculateLayoutInputHorizontal has to run before
 * rectChildren is used, as it alone fills that list.
 */
#include "engine/ui/LayoutGroup.hpp"

#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/LayoutUtility.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Emptied before the owner check, so a group without an object ends up with no children
    // instead of old pointers.
    rectChildren_.clear();
    const SceneObject* o = gameObject();
    if (!o) {
        return;
    }
    for (const SceneObject* child : o->children()) {
        if (!child->activeSelf()) {
            continue;
        }
        if (auto* rt = RectTransform::Find(child); rt && !LayoutUtility::IgnoresLayout(*rt)) {
            rectChildren_.push_back(rt);
        }
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = AnchorIndex(childAlignment_);
    // The index runs row by row, three to a row: 5 gives column 2, so 1.0 across, and row 1, so
    // 0.5 down.
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    const RectTransform* rt = RectTransform::Find(gameObject());
    const float available = rt ? (axis == 0 ? rt->size().x : rt->size().y) : 0.0f;
    const float surplus = available - required;
    // In a width of 200, content of 100 with padding 10 on both sides leaves 80; centred, it
    // starts at 10 + 40 = 50. Content that is too large makes the surplus negative and, unless
    // start-aligned, begins before the padding.
    return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    // Keeps the child's own size on this axis and only moves it.
    const Vec2 size = child.sizeDelta();
    SetChildAlongAxis(child, axis, pos, axis == 0 ? size.x : size.y);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::LEFT : RectTransform::Edge::TOP, pos,
                                        size);
}

void LayoutGroup::CollectParts(UiParts& parts) {
    parts.layoutElements.push_back(this);
    parts.groupController = this;
}

void LayoutGroup::DescribeFields(FieldList<LayoutGroup>& f) {
    // "padding": {"left": .., "right": .., "top": .., "bottom": ..}
    f.Field("padding", &LayoutGroup::padding_).Field("childAlignment", &LayoutGroup::childAlignment_);
}

}  // namespace engine::ui
