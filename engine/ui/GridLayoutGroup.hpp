#pragma once
// Children in a grid of equal cells, filled row by row (or column by column) from a start corner; the
// column or row count follows the width or is fixed by a constraint.
#include "engine/runtime/Math.hpp"
#include "engine/ui/LayoutGroup.hpp"

namespace engine::ui {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UPPER_LEFT = 0, UPPER_RIGHT = 1, LOWER_LEFT = 2, LOWER_RIGHT = 3 };
    enum class Axis { HORIZONTAL = 0, VERTICAL = 1 };
    enum class Constraint { FLEXIBLE = 0, FIXED_COLUMN_COUNT = 1, FIXED_ROW_COUNT = 2 };

    Vec2 cellSize() const { return cellSize_; }
    void SetCellSize(Vec2 size) { cellSize_ = size; }
    Vec2 spacing() const { return spacing_; }
    void SetSpacing(Vec2 spacing) { spacing_ = spacing; }
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner corner) { startCorner_ = corner; }
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis axis) { startAxis_ = axis; }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint constraint) { constraint_ = constraint; }
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int count) { constraintCount_ = count < 1 ? 1 : count; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    static void DescribeFields(FieldList<GridLayoutGroup>& f);

private:
    void SetCells();

    Vec2 cellSize_{100, 100};
    Vec2 spacing_{0, 0};
    Corner startCorner_ = Corner::UPPER_LEFT;
    Axis startAxis_ = Axis::HORIZONTAL;
    Constraint constraint_ = Constraint::FLEXIBLE;
    int constraintCount_ = 2;
};

}  // namespace engine::ui
