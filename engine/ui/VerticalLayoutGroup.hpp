#pragma once
// Arranges the children in a column, top to bottom.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.hpp"

namespace engine::ui {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    static void DescribeFields(FieldList<VerticalLayoutGroup>& f);
};

}  // namespace engine::ui
