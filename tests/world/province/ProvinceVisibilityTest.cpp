// Objects far from the view are switched off and come back when the view reaches them; objects the game
// hid stay hidden whatever the view does.
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "world/province/ProvinceVisibility.hpp"

#include <gtest/gtest.h>

namespace {

class ProvinceVisibilityTest : public testing::Test {
protected:
    void SetUp() override {
        visibility.Resize({3000, 3000});
        for (engine::Vec2 at : {engine::Vec2{100, 100}, engine::Vec2{1500, 1500}, engine::Vec2{2900, 2900},
                                engine::Vec2{1500, 100}}) {
            auto* object = engine::SceneObject::Create("Object");
            object->transform().localPosition = {at.x, at.y, 0};
            visibility.Add(object, at);
            objects.push_back(object);
        }
    }
    void TearDown() override { engine::Runtime::Shutdown(); }
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (auto* o : objects) {
            out.push_back(o->activeSelf());
        }
        return out;
    }

    ProvinceVisibility visibility;
    std::vector<engine::SceneObject*> objects;
};

struct ViewCase {
    engine::Rect view;
    std::vector<bool> shown;
};

TEST_F(ProvinceVisibilityTest, OnlyObjectsNearTheViewStayOn) {
    const ViewCase cases[] = {
        {{1300, 1300, 400, 300}, {false, true, false, false}},
        {{0, 0, 300, 200}, {true, false, false, false}},
        // within the margin of the view's left edge
        {{1500 + ProvinceVisibility::MARGIN - 10, 400, 200, 200}, {false, false, false, true}},
        {{2700, 2700, 300, 300}, {false, false, true, false}},
        {{0, 0, 3000, 3000}, {true, true, true, true}},
        {{1300, 1300, 400, 300}, {false, true, false, false}},
    };
    for (const auto& c : cases) {
        visibility.Update(&c.view);
        EXPECT_EQ(Shown(), c.shown) << c.view.x << "," << c.view.y;
    }
    visibility.Update(nullptr);  // no camera: everything
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, true}));
}

TEST_F(ProvinceVisibilityTest, HiddenObjectsStayHiddenAndComeBackOnlyWhenWantedAndInView) {
    const engine::Rect centre{1300, 1300, 400, 300};
    const engine::Rect corner{0, 0, 300, 200};
    visibility.Update(&centre);
    visibility.SetWanted(objects[1], false);
    EXPECT_FALSE(objects[1]->activeSelf());
    visibility.Update(&corner);
    visibility.Update(&centre);
    EXPECT_FALSE(objects[1]->activeSelf());
    visibility.SetWanted(objects[1], true);
    EXPECT_TRUE(objects[1]->activeSelf());
    // wanted while out of view: on only once the view comes
    visibility.SetWanted(objects[0], true);
    EXPECT_FALSE(objects[0]->activeSelf());
    // a new object out of view starts off; a new grid shows everything the game did not hide
    auto* late = engine::SceneObject::Create("Late");
    visibility.Add(late, {2900, 100});
    EXPECT_FALSE(late->activeSelf());
    visibility.SetWanted(objects[2], false);
    visibility.Resize({3000, 3000});
    EXPECT_TRUE(late->activeSelf());
    EXPECT_FALSE(objects[2]->activeSelf());
    EXPECT_EQ(visibility.filedCount(), 5u);
    engine::Object::Destroy(late);
    engine::Runtime::RunFrame();
    EXPECT_EQ(visibility.filedCount(), 4u);
}

}  // namespace
