/*
 * Puts a layout group or a size fitter on a rectangle, runs a frame and compares the result with
 * sums done by hand. Layout happens during Frame(), so positions and sizes are read only after it.
 * The y axis points up, so rows that fill from the top have falling y values, counted down from
 * the container's height of 200. A group places the children inside the container, while a fitter
 * works the other way and sizes its own rectangle from the content.
 */
#include "UiFixture.hpp"

#include "engine/ui/CanvasSystem.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"

#include <vector>

using engine::Vec2;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

namespace {

// A container 300 x 200 on the canvas (pivot bottom-left at (0, 0)) with children of the given sizes.
class LayoutGroupTest : public UiFixture {
protected:
    // The children all start at (0, 0), so any other position comes from the group. They are
    // stored in creation order, which is also the order of layout.
    void Build(std::initializer_list<Vec2> sizes) {
        container = Rect(canvasObject, "Container", {0, 0, 300, 200});
        for (Vec2 s : sizes) {
            children.push_back(Rect(container->gameObject(), "Item", {0, 0, s.x, s.y}));
        }
    }
    // Bottom-left corner of a child in the container's space (container pivot is its bottom-left).
    static Vec2 Corner(RectTransform* rt) {
        // rect() is measured from the child's pivot, so adding its origin gives the corner
        // wherever that pivot is.
        return rt->localPosition().xy() + Vec2{rt->rect().x, rt->rect().y};
    }
    RectTransform* container = nullptr;
    std::vector<RectTransform*> children;
};

TEST_F(LayoutGroupTest, VerticalStacksFromTheTopWithPaddingAndSpacing) {
    Build({{50, 20}, {80, 30}, {40, 10}});
    auto* group = container->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
    // The third number is the top padding and the fourth the bottom: the first row starts 10 below
    // the top, and the preferred height gains only 10.
    group->SetPadding({5, 5, 10, 0});
    group->SetSpacing(4);
    // With expansion on, the free height would be shared out among the rows and they would no
    // longer sit 4 apart.
    group->SetChildForceExpandHeight(false);
    group->SetChildForceExpandWidth(false);
    Frame();
    EXPECT_EQ(Corner(children[0]), (Vec2{5, 200 - 10 - 20}));
    EXPECT_EQ(Corner(children[1]), (Vec2{5, 200 - 10 - 20 - 4 - 30}));
    EXPECT_EQ(Corner(children[2]), (Vec2{5, 200 - 10 - 20 - 4 - 30 - 4 - 10}));
    EXPECT_EQ(children[1]->size(), (Vec2{80, 30}));
    EXPECT_FLOAT_EQ(group->preferredHeight(), 10 + 20 + 4 + 30 + 4 + 10);
}

TEST_F(LayoutGroupTest, HorizontalControlsChildSizeAndSharesFreeSpace) {
    Build({{10, 10}, {10, 10}});
    children[0]->gameObject()->AddComponent<engine::ui::LayoutElement>()->SetPreferredWidth(60);
    auto* second = children[1]->gameObject()->AddComponent<engine::ui::LayoutElement>();
    second->SetPreferredWidth(100);
    second->SetFlexibleWidth(1);
    auto* group = container->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
    // Without control of the width, the children would keep the 10 units from Build instead of
    // taking the widths of their layout elements.
    group->SetChildControlWidth(true);
    group->SetChildControlHeight(true);
    group->SetChildForceExpandWidth(false);
    group->SetSpacing(10);
    Frame();
    // 300 wide: 60 + 10 + 100 leaves 130, all to the only flexible child.
    EXPECT_EQ(children[0]->size(), (Vec2{60, 200}));
    EXPECT_EQ(children[1]->size(), (Vec2{230, 200}));
    EXPECT_EQ(Corner(children[1]), (Vec2{70, 0}));
}

TEST_F(LayoutGroupTest, ChildAlignmentCentresARowThatDoesNotFill) {
    Build({{50, 20}, {50, 40}});
    auto* group = container->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    group->SetChildAlignment(TextAnchor::MIDDLE_CENTER);
    Frame();
    // The row is 100 wide, so it starts at (300 - 100) / 2 = 100. Each child is centred in height
    // by itself: (200 - 20) / 2 = 90 and (200 - 40) / 2 = 80.
    EXPECT_EQ(Corner(children[0]), (Vec2{100, 90}));
    EXPECT_EQ(Corner(children[1]), (Vec2{150, 80}));
}

TEST_F(LayoutGroupTest, IgnoredAndInactiveChildrenTakeNoPlace) {
    Build({{50, 20}, {50, 20}, {50, 20}});
    children[0]->gameObject()->AddComponent<engine::ui::LayoutElement>()->SetIgnoreLayout(true);
    children[1]->gameObject()->SetActive(false);
    auto* group = container->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    Frame();
    // If either of the other two counted, this child would be pushed right by 50.
    EXPECT_EQ(Corner(children[2]).x, 0);
}

TEST_F(LayoutGroupTest, GridFillsRowsOfFixedColumnCount) {
    Build({{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    auto* grid = container->gameObject()->AddComponent<engine::ui::GridLayoutGroup>();
    grid->SetCellSize({40, 30});
    grid->SetSpacing({5, 5});
    grid->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FIXED_COLUMN_COUNT);
    grid->SetConstraintCount(2);
    Frame();
    EXPECT_EQ(children[0]->size(), (Vec2{40, 30}));
    EXPECT_EQ(Corner(children[0]), (Vec2{0, 170}));
    EXPECT_EQ(Corner(children[1]), (Vec2{45, 170}));
    EXPECT_EQ(Corner(children[2]), (Vec2{0, 135}));
    // Index 4 is the first cell of the third row: 200 - 3 * 30 - 2 * 5 = 100.
    EXPECT_EQ(Corner(children[4]), (Vec2{0, 100}));
    // Five cells in two columns need three rows, and the half-empty last row counts in full.
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 3 * 30 + 2 * 5);
}

TEST_F(LayoutGroupTest, ContentSizeFitterGrowsAListToItsRows) {
    Build({{100, 25}, {100, 25}, {100, 25}, {100, 25}});
    auto* group = container->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
    group->SetSpacing(5);
    group->SetChildForceExpandHeight(false);
    auto* fitter = container->gameObject()->AddComponent<engine::ui::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ui::ContentSizeFitter::FitMode::PREFERRED_SIZE);
    Frame();
    // That is 115, less than the original 200, so the fitter shrinks the container as well as
    // growing it.
    EXPECT_FLOAT_EQ(container->size().y, 4 * 25 + 3 * 5);
    // A fifth row grows it in the next layout.
    Rect(container->gameObject(), "Item", {0, 0, 100, 25});
    Frame();
    EXPECT_FLOAT_EQ(container->size().y, 5 * 25 + 4 * 5);
}

TEST_F(LayoutGroupTest, FitterOnAWrappedLabelTakesTheHeightOfItsLines) {
    auto* rt = Rect(canvasObject, "Text", {0, 0, 120, 10});
    auto* label = rt->gameObject()->AddComponent<engine::ui::Label>();
    label->SetFontSize(20);
    label->SetText("One");
    auto* fitter = rt->gameObject()->AddComponent<engine::ui::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ui::ContentSizeFitter::FitMode::PREFERRED_SIZE);
    Frame();
    // The fitter has replaced the starting height of 10, so this is the real height of one line.
    const float oneLine = rt->size().y;
    EXPECT_GT(oneLine, 15);
    label->SetText("One two three four five six seven eight");
    Frame();
    EXPECT_GE(rt->size().y, 3 * oneLine - 1);
    // Only the vertical fit is set, so the width stays at 120 and the text has to wrap there.
    EXPECT_FLOAT_EQ(rt->size().x, 120);
}

}  // namespace
