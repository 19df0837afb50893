/*
 * Measures a line of children and then places them, one axis at a time. CalcAlongAxis turns the
 * children's sizes into group totals and hands them to SetLayoutInputForAxis; SetChildrenAlongAxis
 * reads totals back through minWidth() and its siblings, so an axis has to be measured before it
 * is placed. Both passes take child sizes from GetChildSizes with the same flags, which keeps
 * slots and totals consistent.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.hpp"

#include "engine/templates/FieldList.hpp"
#include "engine/ui/LayoutUtility.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

namespace engine::ui {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, bool control,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // An uncontrolled child reports its current size as both minimum and preferred, so its slot
    // cannot shrink below it. Force expand then raises flexible to at least 1: a child with 0
    // joins in sharing free space, while one with 3 keeps its 3.
    if (!control) {
        min = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand) {
        flexible = std::max(flexible, 1.0f);
    }
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding = axis == 0 ? padding_.horizontal() : padding_.vertical();
    const bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0;
    // True when the axis runs across the line: a row (isVertical false) gives false for axis 0 and
    // true for axis 1, a column the reverse.
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = rectChildren();
    for (RectTransform* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(*child, axis, control, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            // Each child adds a spacing, one more than there are gaps, and the last is taken off
            // after the loop. Padding 20, spacing 10 and children of 50 and 30 give 20 + 60 + 40 -
            // 10 = 110. With no children nothing was added, so the padding must stay untouched.
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // Keeps preferred from falling below minimum, which the interpolation in SetChildrenAlongAxis
    // relies on.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const RectTransform* self = RectTransform::Find(gameObject());
    if (!self) {
        return;
    }
    const float size = axis == 0 ? self->size().x : self->size().y;
    const bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const float innerSize = size - (axis == 0 ? padding_.horizontal() : padding_.vertical());
    const auto& children = rectChildren();
    if (alongOtherAxis) {
        for (RectTransform* child : children) {
            float min = 0, preferred = 0, flexible = 0;
            GetChildSizes(*child, axis, control, forceExpand, min, preferred, flexible);
            // The inner max keeps the upper bound from dropping below min, as std::clamp requires.
            // With innerSize 80, size 100, min 20 and preferred 50, a rigid child gets 50 and a
            // flexible one 80; with innerSize 10 both keep 20 and overrun.
            const float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
            const float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                SetChildAlongAxis(*child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding_.left : padding_.top;
    float flexibleMultiplier = 0;
    const float totalMin = axis == 0 ? minWidth() : minHeight();
    const float totalPreferred = axis == 0 ? preferredWidth() : preferredHeight();
    const float totalFlexible = axis == 0 ? flexibleWidth() : flexibleHeight();
    // The totals already include padding, so they are compared with the full size, not the inner
    // one. Spare room either shifts the whole block by the alignment, when no child is flexible,
    // or is shared out: size 300, preferred 200 and flexible 2 give 50 per flexible unit.
    const float surplus = size - totalPreferred;
    if (surplus > 0) {
        if (totalFlexible == 0) {
            pos = GetStartOffset(axis,
                                 totalPreferred - (axis == 0 ? padding_.horizontal() : padding_.vertical()));
        } else if (totalFlexible > 0) {
            flexibleMultiplier = surplus / totalFlexible;
        }
    }
    float minMaxLerp = 0;
    // Equal totals would divide by zero. Otherwise this is how far the group has grown from
    // minimum to preferred: size 150 between 100 and 200 gives 0.5, so a child with 20 and 60 gets
    // 40. Below the minimum it stays 0 and the children overrun the group.
    if (totalMin != totalPreferred) {
        minMaxLerp = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    }
    const size_t n = children.size();
    for (size_t k = 0; k < n; ++k) {
        // Reversing changes only which child takes the next slot; pos still advances from the left
        // or top.
        RectTransform* child = children[reverseArrangement_ ? n - 1 - k : k];
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(*child, axis, control, forceExpand, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            // The child keeps its own size and is aligned within its slot: a slot of 80, a child
            // of 50 and alignment 0.5 shift it by 15. pos then advances by the slot, not by the
            // child's size.
            const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
            SetChildAlongAxis(*child, axis, pos + (childSize - own) * alignment);
        }
        pos += childSize + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::DescribeFields(FieldList<HorizontalOrVerticalLayoutGroup>& f) {
    f.Inherit<LayoutGroup>()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing_)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth_)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight_)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth_)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight_)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement_);
}

}  // namespace engine::ui
