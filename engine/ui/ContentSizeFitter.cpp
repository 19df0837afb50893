/*
 * Resizes an object's own rectangle to the minimum or preferred size that LayoutUtility reports
 * for it, one axis at a time. Both layout calls go through one routine that measures and then
 * writes the size; an unconstrained axis is left alone.
 */
#include "engine/ui/ContentSizeFitter.hpp"

#include "engine/templates/FieldList.hpp"
#include "engine/ui/LayoutUtility.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

void ContentSizeFitter::Fit(int axis, FitMode mode) {
    RectTransform* rt = RectTransform::Find(gameObject());
    if (!rt || mode == FitMode::UNCONSTRAINED) {
        return;
    }
    const float size = mode == FitMode::MIN_SIZE ? LayoutUtility::GetMinSize(*rt, axis)
                                                 : LayoutUtility::GetPreferredSize(*rt, axis);
    const auto a = axis == 0 ? RectTransform::Axis::HORIZONTAL : RectTransform::Axis::VERTICAL;
    const float current = axis == 0 ? rt->size().x : rt->size().y;
    // A size that already matches is not written again, so a rectangle that fits stays untouched.
    if (current != size) {
        rt->SetSizeWithCurrentAnchors(a, size);
    }
}

void ContentSizeFitter::SetLayoutHorizontal() {
    Fit(0, horizontalFit_);
}

void ContentSizeFitter::SetLayoutVertical() {
    Fit(1, verticalFit_);
}

void ContentSizeFitter::CollectParts(UiParts& parts) {
    // Assigned without a check, so a fitter collected later into the same parts replaces this one.
    parts.selfController = this;
}

void ContentSizeFitter::DescribeFields(FieldList<ContentSizeFitter>& f) {
    f.Field("horizontalFit", &ContentSizeFitter::horizontalFit_)
        .Field("verticalFit", &ContentSizeFitter::verticalFit_);
}

}  // namespace engine::ui
