/*
 * Runs the shared row-or-column code with isVertical false, which makes axis 0 the direction in
 * which children follow one another and axis 1 the one where each is placed independently.
 */
#include "engine/ui/HorizontalLayoutGroup.hpp"

#include "engine/templates/FieldList.hpp"

namespace engine::ui {

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, false);
}

void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}

void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}

void HorizontalLayoutGroup::DescribeFields(FieldList<HorizontalLayoutGroup>& f) {
    f.Inherit<HorizontalOrVerticalLayoutGroup>();
}

}  // namespace engine::ui
