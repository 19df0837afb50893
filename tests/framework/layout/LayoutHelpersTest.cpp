/*
 * Checks the layout helpers on small object trees: filling and clearing a list container, moving
 * rect edges, and the scripts that react to screen ratio, safe area and a scaled item.
 * LayoutFixture parses the row templates and makes the container the list tests fill. Destruction
 * is deferred, so the tests run a frame between asking for removal and counting the children that
 * remain. The reverse scalers share one static scale, which has to be reset between tests.
 */
#include "core/bus/Messenger.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "framework/layout/AbstractInitItems.hpp"
#include "framework/layout/RectTransformUtils.hpp"
#include "framework/layout/SafeScreenArea.hpp"
#include "framework/layout/ScreenOptimization.hpp"
#include "framework/layout/TransformUtils.hpp"
#include "framework/layout/UICanvasScaler.hpp"
#include "framework/layout/UIReverseCanvasScaler.hpp"
#include "framework/layout/UIReverseScaler.hpp"
#include "framework/layout/UIScaler.hpp"
#include "tests/engine/ui/UiFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The record behind one row. AbstractInitItems is instantiated on it, and its type name also
// appears in the error logged when a row has no matching script.
struct RowView {
    int id = 0;
    std::string title;
};

class TestRow : public AbstractInitItems<RowView> {
public:
    // Keeps a copy of the view, so a test can compare id and title with what it passed in.
    void InitItems(RowView view) override { shown = view; }
    int GetItemId() override { return shown.id; }
    RowView shown;
};

class LayoutFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The type name must be registered before a row is built from the template, because the
        // JSON refers to the script by this string.
        engine::ComponentRegistry::Register<TestRow>("Test::Row");
        rowTemplate = engine::Template::Parse("Row", R"({"name": "Row", "rect": {},
            "components": [{"type": "Test::Row"}], "children": [{"name": "Title", "rect": {}}]})");
        plainTemplate = engine::Template::Parse("Plain", R"({"name": "Plain", "rect": {}})");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests never run with a
        // null template.
        ASSERT_TRUE(rowTemplate && plainTemplate);
        container = engine::SceneObject::Create("List", canvasObject);
    }
    void TearDown() override {
        UiFixture::TearDown();
        engine::ComponentRegistry::Unregister("Test::Row");
        // The scale is static and outlives the scene. Left set, it would be taken by the next
        // test's reverse scaler as soon as that was created.
        UIReverseScaler::scale.reset();
    }
    void AddChildren(int n) {
        for (int i = 0; i < n; ++i) {
            engine::SceneObject::Create("Old" + std::to_string(i), container);
        }
    }

    std::shared_ptr<engine::Template> rowTemplate;
    std::shared_ptr<engine::Template> plainTemplate;
    engine::SceneObject* container = nullptr;
    const std::vector<RowView> views{{1, "a"}, {2, "b"}, {3, "c"}};
};

TEST_F(LayoutFixture, InstantiateItemsMakesOneRowPerViewInOrder) {
    // Two children exist beforehand, so with clearing off the three rows land at indexes 2, 3 and
    // 4, five children in total.
    AddChildren(2);
    auto rows = TransformUtils::InstantiateItems(container, rowTemplate, views, false);
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(container->childCount(), 5u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->GetItemId(), views[i].id);
        EXPECT_EQ(rows[i]->gameObject(), container->GetChild(2 + i));  // appended after the old children
    }

    // Passing true clears the container. The five earlier children still count until the frame
    // ends, so the single new row is at index 0 only after Frame().
    rows = TransformUtils::InstantiateItems(container, rowTemplate, std::vector<RowView>{{9, "z"}}, true);
    Frame();
    ASSERT_EQ(container->childCount(), 1u);
    EXPECT_EQ(container->GetChild(0), rows.at(0)->gameObject());
    EXPECT_EQ(static_cast<TestRow*>(rows[0])->shown.title, "z");
}

TEST_F(LayoutFixture, RowsWithoutTheRowScriptAreLoggedAndDestroyed) {
    engine::LogCapture log;
    auto rows = TransformUtils::InstantiateItems(container, plainTemplate, views, false);
    EXPECT_TRUE(rows.empty());
    // One message is logged for each of the three views. The rows already created are destroyed
    // too, which shows in the child count after the next frame.
    EXPECT_EQ(log.Count("Can`t get component type of : "), 3u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "RowView, destroyed"));
    Frame();
    EXPECT_EQ(container->childCount(), 0u);

    EXPECT_TRUE(TransformUtils::InstantiateItems(container, std::shared_ptr<engine::Template>(), views, true)
                    .empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "without a row template"));
}

TEST_F(LayoutFixture, ClearContainerDestroysFromTheStartIndexAtFrameEnd) {
    // Each case starts from five children. Start index 2 leaves Old0 and Old1, while 5 and 9 are
    // at or past the end and leave all five.
    struct Case {
        size_t startIndex;
        size_t left;
    };
    for (const Case c : {Case{0, 0}, Case{2, 2}, Case{5, 5}, Case{9, 5}}) {
        TransformUtils::ClearContainer(container, 0);
        // The frame completes the removal of the previous case's children. Without it they would
        // still be counted beside the five new ones.
        Frame();
        AddChildren(5);
        TransformUtils::ClearContainer(container, c.startIndex);
        EXPECT_EQ(container->childCount(), 5u) << "still counted until the frame ends";
        Frame();
        ASSERT_EQ(container->childCount(), c.left) << c.startIndex;
        for (size_t i = 0; i < c.left; ++i) {
            EXPECT_EQ(container->GetChild(i)->name(), "Old" + std::to_string(i));
        }
    }
}

TEST_F(LayoutFixture, RectEdgesKeepTheOtherCoordinate) {
    auto* rt = Rect(canvasObject, "Panel", {10, 20, 100, 50});
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({5, 6});
    rt->SetOffsetMax({-7, -8});
    // Left and bottom are stored as given in offsetMin, right and top negated in offsetMax. SetTop
    // with 12 gives offsetMax.y = -12 and leaves x at -7.
    RectTransformUtils::SetLeft(*rt, 11);
    RectTransformUtils::SetTop(*rt, 12);
    EXPECT_VEC2_NEAR(rt->offsetMin(), (engine::Vec2{11, 6}));
    EXPECT_VEC2_NEAR(rt->offsetMax(), (engine::Vec2{-7, -12}));
    RectTransformUtils::SetRight(*rt, 13);
    RectTransformUtils::SetBottom(*rt, 14);
    EXPECT_VEC2_NEAR(rt->offsetMin(), (engine::Vec2{11, 14}));
    EXPECT_VEC2_NEAR(rt->offsetMax(), (engine::Vec2{-13, -12}));
    // The arguments run left, right, top, bottom: 1, 2, 3, 4 become offsetMin {1, 4} and offsetMax
    // {-2, -3}.
    RectTransformUtils::SetCorners(*rt, 1, 2, 3, 4);
    EXPECT_VEC2_NEAR(rt->offsetMin(), (engine::Vec2{1, 4}));
    EXPECT_VEC2_NEAR(rt->offsetMax(), (engine::Vec2{-2, -3}));
}

// A screen size with the match values expected from the normal and the reverse canvas scaler.
struct ScalerCase {
    int width;
    int height;
    float match;
    float reverseMatch;
};
// gtest finds this overload by argument-dependent lookup and uses it to print the parameter in
// place of a raw byte dump.
void PrintTo(const ScalerCase& c, std::ostream* os) {
    *os << c.width << " x " << c.height;
}

class CanvasMatch : public LayoutFixture, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasMatch, FollowsTheScreenRatio) {
    const ScalerCase& c = GetParam();
    // The size is set before the scripts are added, since the results are read with no frame in
    // between.
    engine::Screen::SetSize(c.width, c.height);
    auto* a = engine::SceneObject::Create("Hud");
    auto* scalerA = a->AddComponent<engine::ui::CanvasScaler>();
    a->AddComponent<UICanvasScaler>();
    auto* b = engine::SceneObject::Create("Popups");
    auto* scalerB = b->AddComponent<engine::ui::CanvasScaler>();
    b->AddComponent<UIReverseCanvasScaler>();
    // The loose tolerance allows for 0.333 being a rounded third. The reverse values are exactly 0
    // or 1.
    EXPECT_NEAR(scalerA->matchWidthOrHeight(), c.match, 1e-2);
    EXPECT_FLOAT_EQ(scalerB->matchWidthOrHeight(), c.reverseMatch);
}

// The expected match agrees with width / height - 1 held to 0..1: 2400/1080 gives 1.22, so 1;
// 1024/768 gives 0.333; 768/1024 gives -0.25, so 0.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasMatch,
                         ::testing::Values(ScalerCase{2400, 1080, 1.0f, 0.0f},
                                           ScalerCase{1024, 768, 0.333f, 1.0f},
                                           ScalerCase{768, 1024, 0.0f, 1.0f}));

TEST_F(LayoutFixture, SafeAreaReanchorsWhenTheDeviceChangesIt) {
    // The anchors are the area's edges as fractions of the screen, here 800 by 600: 80/800 = 0.1
    // on the left and (80 + 640)/800 = 0.9 on the right.
    engine::Screen::SetSafeArea({80, 0, 640, 600});
    auto* rt = Rect(canvasObject, "Safe", {0, 0, 10, 10});
    rt->gameObject()->AddComponent<SafeScreenArea>();
    EXPECT_VEC2_NEAR(rt->anchorMin(), (engine::Vec2{0.1f, 0}));
    EXPECT_VEC2_NEAR(rt->anchorMax(), (engine::Vec2{0.9f, 1}));

    engine::Screen::SetSafeArea({0, 60, 800, 480});
    // The new area is picked up during a frame. Vertically 60/600 = 0.1 and (60 + 480)/600 = 0.9.
    Frame();
    EXPECT_VEC2_NEAR(rt->anchorMin(), (engine::Vec2{0, 0.1f}));
    EXPECT_VEC2_NEAR(rt->anchorMax(), (engine::Vec2{1, 0.9f}));
}

TEST_F(LayoutFixture, ScalerScalesItsItemAndReverseScalersUndoIt) {
    // Created before any scale is stored, so it can only get its value when Scale() runs later.
    auto* early = Rect(canvasObject, "Early", {0, 0, 10, 10})->gameObject()->AddComponent<UIReverseScaler>();
    auto* frame = Rect(canvasObject, "Frame", {0, 0, 200, 100});
    auto* item = Rect(canvasObject, "Item", {0, 0, 100, 25});
    auto* scaler = frame->gameObject()->AddComponent<UIScaler>();
    scaler->item = item;
    // The item is scaled to fill the frame: 200/100 = 2 and 100/25 = 4. The reverse scalers take
    // the reciprocals, 0.5 and 0.25.
    scaler->Scale();
    EXPECT_VEC2_NEAR(item->localScale().xy(), (engine::Vec2{2, 4}));
    EXPECT_VEC2_NEAR(engine::ui::RectTransform::Of(early->gameObject())->localScale().xy(),
                     (engine::Vec2{0.5f, 0.25f}));
    // One created later takes the stored scale at once.
    auto* late = Rect(canvasObject, "Late", {0, 0, 10, 10});
    late->gameObject()->AddComponent<UIReverseScaler>();
    EXPECT_VEC2_NEAR(late->localScale().xy(), (engine::Vec2{0.5f, 0.25f}));

    engine::LogCapture log;
    // A zero width cannot be divided by, so Scale() logs a warning and the item keeps its earlier
    // scale of 2 by 4.
    item->SetSizeDelta({0, 25});
    scaler->Scale();
    EXPECT_VEC2_NEAR(item->localScale().xy(), (engine::Vec2{2, 4}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "no size"));
}

TEST_F(LayoutFixture, ScreenOptimizationRunsItsEventsOnceAndRemovesItsButton) {
    auto* o = Rect(canvasObject, "Screen", {0, 0, 100, 100})->gameObject();
    auto* optimization = o->AddComponent<ScreenOptimization>();
    int runs = 0;
    optimization->Event.push_back([&runs] { ++runs; });
    // The second frame shows that the callback is not run again.
    Frame();
    Frame();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(o->GetComponent<engine::ui::Button>(), nullptr);
}

}  // namespace
