/*
 * Checks how anchors, pivot, size delta and anchored position turn into a rectangle, and how a
 * screen size turns into a canvas scale factor. Both calculations are driven by tables whose rows
 * each become a test named after the row. Single tests between the tables cover offsets set back,
 * a resized parent, a transform moved directly and the conversion between canvas units and screen
 * pixels.
 */
#include "UiFixture.hpp"

#include "engine/ui/CanvasScaler.hpp"

using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using engine::ui::RectTransform;

namespace {

// One row gives the inputs of a child and the results worked out by hand. The size is the anchor
// span times the parent's size plus sizeDelta: in StretchWithInset 400 - 20 = 380 by 300 - 40 =
// 260.
struct AnchorCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // The origin is minus the pivot times the size, so 100 x 50 with its pivot at (1, 1) starts at
    // (-100, -50).
    Rect expectedRect;   // local, relative to the pivot
    // The anchor point, taken between the two anchors in proportion to the pivot, plus
    // anchoredPosition. For TopRightCornerPivotTopRight that is (200, 150) + (-10, -20) = (190,
    // 130).
    Vec2 expectedLocal;  // pivot position in the parent (parent pivot at its centre)
    // Distances of the lower left and upper right corners from their anchors. The minimum is
    // anchoredPosition minus pivot times sizeDelta, the maximum adds the rest of sizeDelta:
    // BottomLeftCorner gives (10, 20) and (110, 70).
    Vec2 expectedOffsetMin, expectedOffsetMax;
};

// Parent: 400 x 300 with its pivot at the centre, so its rect runs from (-200, -150) to (200, 150).
const AnchorCase kAnchorCases[] = {
    {"CentreFixedSize",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {100, 50},
     {0, 0},
     {-50, -25, 100, 50},
     {0, 0},
     {-50, -25},
     {50, 25}},
    {"BottomLeftCorner",
     {0, 0},
     {0, 0},
     {0, 0},
     {100, 50},
     {10, 20},
     {0, 0, 100, 50},
     {-190, -130},
     {10, 20},
     {110, 70}},
    {"TopRightCornerPivotTopRight",
     {1, 1},
     {1, 1},
     {1, 1},
     {100, 50},
     {-10, -20},
     {-100, -50, 100, 50},
     {190, 130},
     {-110, -70},
     {-10, -20}},
    {"StretchAll",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {0, 0},
     {-200, -150, 400, 300},
     {0, 0},
     {0, 0},
     {0, 0}},
    {"StretchWithInset",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-20, -40},
     {0, 0},
     {-190, -130, 380, 260},
     {0, 0},
     {10, 20},
     {-10, -20}},
    {"StretchHorizontallyAtTop",
     {0, 1},
     {1, 1},
     {0.5f, 1},
     {0, 60},
     {0, 0},
     {-200, -60, 400, 60},
     {0, 150},
     {0, -60},
     {0, 0}},
    {"HalfWidthLeftHalf",
     {0, 0},
     {0.5f, 1},
     {0, 0},
     {0, 0},
     {5, 0},
     {0, 0, 200, 300},
     {-195, -150},
     {5, 0},
     {5, 0}},
};

class AnchorMath : public UiFixture, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorMath, RectPositionAndOffsets) {
    const auto& c = GetParam();
    auto* parent = engine::SceneObject::Create("Parent");
    auto* prt = RectTransform::Of(parent);
    // Only the size is set. The table counts on a new RectTransform having its pivot at the
    // centre.
    prt->SetSizeDelta({400, 300});
    auto* rt = RectTransform::Of(engine::SceneObject::Create("Child", parent));
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    // Size and position are set after anchors and pivot, so the table's values stand even if the
    // earlier setters adjust them.
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPosition);

    // Exact comparison works because the table's anchors and pivots are 0, 0.5 or 1, which floats
    // hold without rounding.
    EXPECT_EQ(rt->rect(), c.expectedRect);
    EXPECT_EQ(rt->localPosition().xy(), c.expectedLocal);
    EXPECT_EQ(rt->offsetMin(), c.expectedOffsetMin);
    EXPECT_EQ(rt->offsetMax(), c.expectedOffsetMax);
}

// The row's name becomes part of the test's name, so it must be unique in the table and use
// letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(Table, AnchorMath, ::testing::ValuesIn(kAnchorCases),
                         [](const auto& info) { return std::string(info.param.name); });

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, OffsetsSetBackToTheSameRectangle) {
    auto* parent = RectTransform::Of(engine::SceneObject::Create("Parent"));
    parent->SetSizeDelta({400, 300});
    auto* rt = RectTransform::Of(engine::SceneObject::Create("Child", parent->gameObject()));
    rt->SetAnchors({0, 0}, {1, 1});
    // Off centre and different on each axis, so that a wrong share of the pivot in either setter
    // shows up. These fractions are not exact in floats, hence the comparisons with a tolerance.
    rt->SetPivot({0.3f, 0.7f});
    rt->SetOffsetMin({10, 20});
    // Setting one corner must leave the other in place. The size becomes 400 - 30 - 10 = 360 by
    // 300 - 40 - 20 = 240.
    rt->SetOffsetMax({-30, -40});
    EXPECT_VEC2_NEAR(rt->offsetMin(), (Vec2{10, 20}));
    EXPECT_VEC2_NEAR(rt->offsetMax(), (Vec2{-30, -40}));
    EXPECT_VEC2_NEAR(rt->size(), (Vec2{360, 240}));
}

TEST_F(RectTransformTest, ParentResizeMovesAnchoredChildren) {
    auto* parent = RectTransform::Of(engine::SceneObject::Create("Parent"));
    parent->SetSizeDelta({400, 300});
    auto* rt = RectTransform::Of(engine::SceneObject::Create("Child", parent->gameObject()));
    rt->SetAnchors({1, 1}, {1, 1});
    // No frame runs before the position is read, so it has to follow the parent at once. The top
    // right corner of a centred 600 x 300 parent is (300, 150); before the resize it was (200,
    // 150).
    parent->SetSizeDelta({600, 300});
    EXPECT_EQ(rt->localPosition().xy(), (Vec2{300, 150}));
}

TEST_F(RectTransformTest, DirectTransformMoveIsKeptByLayout) {
    auto* rt = Rect(canvasObject, "Box", {100, 100, 50, 50});
    Frame();
    // Written to the plain transform, past the RectTransform's setters. The next frame must take
    // the 25 over into anchoredPosition, not restore the old place.
    rt->gameObject()->transform().localPosition.x += 25;
    Frame();
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{125, 100}));
}

TEST_F(RectTransformTest, ScreenCanvasWorldCornersAreScreenPixels) {
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::SCALE_WITH_SCREEN_SIZE);
    scaler->SetReferenceResolution({400, 300});  // half the screen: everything doubles
    auto* rt = Rect(canvasObject, "Box", {10, 20, 50, 40});
    Frame();
    const auto corners = rt->GetWorldCorners();
    EXPECT_EQ(corners[0], (Vec3{20, 40, 0}));
    // The corner opposite to the first: (10 + 50, 20 + 40) doubled is (120, 120).
    EXPECT_EQ(corners[2], (Vec3{120, 120, 0}));
    Vec2 local;
    // Goes the other way: (70, 80) halved is (35, 40), and less the box's corner at (10, 20) that
    // leaves (25, 20).
    ASSERT_TRUE(rt->ScreenPointToLocalPoint({70, 80}, local));
    EXPECT_EQ(local, (Vec2{25, 20}));
}

struct ScaleCase {
    const char* name;
    int screenW, screenH;
    // 0 follows the width ratio alone and 1 the height ratio alone; values between blend the two.
    float match;
    float expected;
};

const ScaleCase kScaleCases[] = {
    {"SameAsReference", 800, 600, 0.5f, 1.0f},
    {"DoubleMatchWidth", 1600, 600, 0.0f, 2.0f},
    {"DoubleWidthMatchHeight", 1600, 600, 1.0f, 1.0f},
    // Blended in log space: the geometric mean of 2 and 1.
    {"DoubleWidthHalfMatch", 1600, 600, 0.5f, 1.41421356f},
};

class ScalerMath : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScalerMath, ScaleFactor) {
    const auto& c = GetParam();
    // Used without a scene object, since the screen size is passed to the calculation as an
    // argument.
    engine::ui::CanvasScaler scaler;
    scaler.SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::SCALE_WITH_SCREEN_SIZE);
    scaler.SetReferenceResolution({800, 600});
    scaler.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(scaler.ComputeScaleFactor({float(c.screenW), float(c.screenH)}, 96), c.expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Table, ScalerMath, ::testing::ValuesIn(kScaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
