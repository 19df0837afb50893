#pragma once
// Arranges the children in a row, left to right.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.hpp"

namespace engine::ui {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    static void DescribeFields(FieldList<HorizontalLayoutGroup>& f);
};

}  // namespace engine::ui
