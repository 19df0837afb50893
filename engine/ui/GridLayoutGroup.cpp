/*
 * Places children in a grid of equal cells. The two calculation steps report the space the grid
 * wants, and placement happens entirely in the vertical layout pass, once width and height are
 * both known. Without a fixed row or column count, the height calculation reads the rectangle's
 * current width, so horizontal layout has to be applied before it.
 */
#include "engine/ui/GridLayoutGroup.hpp"

#include "engine/templates/FieldList.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine::ui {

namespace {

// Rounds up: 7 children in rows of 3 give 9 / 3 = 3 rows. A divisor of 0 or less gives 0.
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}

}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = int(rectChildren().size());
    int minColumns = 1;
    int preferredColumns = 1;
    if (constraint_ == Constraint::FIXED_COLUMN_COUNT) {
        minColumns = preferredColumns = std::max(1, constraintCount_);
    } else if (constraint_ == Constraint::FIXED_ROW_COUNT) {
        minColumns = preferredColumns = std::max(1, CeilDiv(count, std::max(1, constraintCount_)));
    } else {
        // With no fixed count the preferred shape is nearly square: 10 children have a root of
        // about 3.16, so 4 columns.
        preferredColumns = std::max(1, int(std::ceil(std::sqrt(float(count)))));
    }
    // Each column adds a cell and a gap, then the gap after the last one is taken off: 3 cells of
    // 100, spacing 10 and padding 20 give 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(
        padding_.horizontal() + (cellSize_.x + spacing_.x) * float(minColumns) - spacing_.x,
        padding_.horizontal() + (cellSize_.x + spacing_.x) * float(preferredColumns) - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = int(rectChildren().size());
    int minRows = 1;
    if (constraint_ == Constraint::FIXED_COLUMN_COUNT) {
        minRows = CeilDiv(count, std::max(1, constraintCount_));
    } else if (constraint_ == Constraint::FIXED_ROW_COUNT) {
        minRows = std::max(1, constraintCount_);
    } else {
        const RectTransform* self = RectTransform::Find(gameObject());
        const float width = self ? self->size().x : 0.0f;
        // A row of n cells has n - 1 gaps, so one gap is added before dividing: width 320 without
        // padding, cells of 100 and spacing 10 give 330.001 / 110, so 3 columns. The 0.001 keeps
        // float rounding from losing the last column.
        const int across = std::max(1, int(std::floor((width - padding_.horizontal() + spacing_.x + 0.001f) /
                                                      std::max(cellSize_.x + spacing_.x, 0.001f))));
        minRows = CeilDiv(count, across);
    }
    const float space = padding_.vertical() + (cellSize_.y + spacing_.y) * float(minRows) - spacing_.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    // Cells need the final width and height; both are set in the vertical pass.
}

void GridLayoutGroup::SetLayoutVertical() {
    SetCells();
}

void GridLayoutGroup::SetCells() {
    const RectTransform* self = RectTransform::Find(gameObject());
    const auto& children = rectChildren();
    const int count = int(children.size());
    // Returning when there are no children also keeps the clamps below valid, as their upper bound
    // would otherwise be 0, under the lower bound of 1.
    if (!self || count == 0) {
        return;
    }
    const Vec2 size = self->size();
    int across = 1;
    int down = 1;
    if (constraint_ == Constraint::FIXED_COLUMN_COUNT) {
        across = std::max(1, constraintCount_);
        down = std::max(1, CeilDiv(count, across));
    } else if (constraint_ == Constraint::FIXED_ROW_COUNT) {
        down = std::max(1, constraintCount_);
        across = std::max(1, CeilDiv(count, down));
    } else {
        across = cellSize_.x + spacing_.x <= 0
                     ? INT_MAX
                     : std::max(1, int(std::floor((size.x - padding_.horizontal() + spacing_.x + 0.001f) /
                                                  (cellSize_.x + spacing_.x))));
        down = cellSize_.y + spacing_.y <= 0
                   ? INT_MAX
                   : std::max(1, int(std::floor((size.y - padding_.vertical() + spacing_.y + 0.001f) /
                                                (cellSize_.y + spacing_.y))));
    }
    // The corner value splits into two flips: 1 mirrors x, 2 mirrors y and 3 mirrors both.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int perMainAxis = 1;
    int usedX = 1;
    int usedY = 1;
    // The used counts leave out columns and rows that no child needs, so alignment works on the
    // occupied block: 2 children where 4 columns fit give usedX = 2.
    if (startAxis_ == Axis::HORIZONTAL) {
        perMainAxis = across;
        usedX = std::clamp(across, 1, count);
        usedY = std::clamp(down, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = down;
        usedY = std::clamp(down, 1, count);
        usedX = std::clamp(across, 1, CeilDiv(count, perMainAxis));
    }
    const Vec2 required{float(usedX) * cellSize_.x + float(usedX - 1) * spacing_.x,
                        float(usedY) * cellSize_.y + float(usedY - 1) * spacing_.y};
    const Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        // With 3 children per line, index 5 lands at column 2, row 1 when filling rows, and at
        // column 1, row 2 when filling columns.
        int x = startAxis_ == Axis::HORIZONTAL ? i % perMainAxis : i / perMainAxis;
        int y = startAxis_ == Axis::HORIZONTAL ? i / perMainAxis : i % perMainAxis;
        if (cornerX == 1) {
            x = usedX - 1 - x;
        }
        if (cornerY == 1) {
            y = usedY - 1 - y;
        }
        // Both axes are set here, and the cell size replaces the child's own size.
        SetChildAlongAxis(*children[size_t(i)], 0, start.x + (cellSize_.x + spacing_.x) * float(x),
                          cellSize_.x);
        SetChildAlongAxis(*children[size_t(i)], 1, start.y + (cellSize_.y + spacing_.y) * float(y),
                          cellSize_.y);
    }
}

void GridLayoutGroup::DescribeFields(FieldList<GridLayoutGroup>& f) {
    f.Inherit<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize_)
        .Field("spacing", &GridLayoutGroup::spacing_)
        .Field("startCorner", &GridLayoutGroup::startCorner_)
        .Field("startAxis", &GridLayoutGroup::startAxis_)
        .Field("constraint", &GridLayoutGroup::constraint_)
        .Field("constraintCount", &GridLayoutGroup::SetConstraintCount);
}

}  // namespace engine::ui
