// The scenes' decorations: the walker that loops along way-points with the armature facing its leg and
// an attack at the start of each loop, and the line between two objects that follows them and goes on a tap.
#include "engine/animation/ArmatureFactory.hpp"
#include "engine/render/Material.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/world2d/LineRenderer.hpp"
#include "world/world/Line.hpp"
#include "world/world/PathComponent.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Runs the path walker and the connecting line in the engine's runtime on a clock that only the
// tests move. The skeleton text here gives the walker a side armature with a walk and a
// half-second attack, and a forward armature with one walk; its animation names must stay spelled
// as they are, because the walker's choices are compared with them. Scene tests build their
// objects, run frames with RunSeconds and read the components' state. The clock is set before a
// test and the shared engine state is cleared after it.
constexpr const char* WALKER = R"({"armatures": [
  {"name": "side", "bones": [{"name": "root"}], "slots": [],
   "animations": [{"name": "walk_animation_diagonal", "duration": 1.0, "playTimes": 0},
                  {"name": "attack_animation", "duration": 0.5, "playTimes": 1}]},
  {"name": "forward", "bones": [{"name": "root"}], "slots": [],
   "animations": [{"name": "animtion0", "duration": 1.0, "playTimes": 0}]}]})";

class DecorationTest : public testing::Test {
protected:
    void SetUp() override { engine::Time::SetClock(clock); }
    // The runtime, the armature factory with its pool size, and the clock are shared by the whole
    // process, so each is put back here to keep one test's settings out of the next.
    void TearDown() override {
        engine::Runtime::Shutdown();
        engine::ArmatureFactory::Clear();
        engine::ArmatureFactory::SetMaxPoolSize(engine::ArmatureFactory::DEFAULT_POOL_SIZE);
        engine::Time::SetClock(nullptr);
    }
    void RunSeconds(double seconds) {
        // Rounding keeps a product such as 0.6 * 60 from losing a frame when it comes out slightly
        // below the whole number.
        for (int i = 0; i < int(std::lround(seconds * 60)); ++i) {
            // The clock moves before the frame runs, so that frame already sees the new time.
            clock->Advance(1.0 / 60);
            engine::Runtime::RunFrame();
        }
    }
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
};

struct AngleCase {
    float angle;
    const char* armature;
};

// The limits belong to the side armature: 4.9 is forward and 5 is side, 175 is side and 175.1 is
// forward. The sign of the angle makes no difference to the choice.
TEST(PathComponentAngles, FrontWithinFiveDegreesOfUpOrDownSideOtherwise) {
    const AngleCase cases[] = {{0, "forward"},     {4.9f, "forward"}, {5, "side"},       {-5, "side"},
                               {90, "side"},       {175, "side"},     {175.1f, "forward"}, {-175.1f, "forward"},
                               {180, "forward"},   {-120, "side"}};
    for (const auto& c : cases) {
        // A new walker for each angle starts without an armature name left over from the case
        // before. No skeleton is attached, so only the choice of name is tested.
        auto* object = engine::SceneObject::Create("Walker");
        auto* path = object->AddComponent<PathComponent>();
        path->armatureRT = engine::ui::RectTransform::Of(object);
        path->SetArmature(c.angle);
        EXPECT_EQ(path->armatureName, c.armature) << c.angle;
        engine::Object::Destroy(object);
    }
    // This test does not use the fixture, so it has to shut the runtime down itself.
    engine::Runtime::Shutdown();
    // Angles grow counterclockwise from up: right is -90, and down-left is 90 to reach left plus
    // 45 more, 135.
    EXPECT_NEAR(PathComponent::SignedAngleFromUp({1, 0}), -90, 1e-4);
    EXPECT_NEAR(PathComponent::SignedAngleFromUp({-1, -1}), 135, 1e-4);
    // Straight down is reached equally from both sides, so either sign of 180 is accepted.
    EXPECT_NEAR(std::abs(PathComponent::SignedAngleFromUp({0, -1})), 180, 1e-4);
}

TEST_F(DecorationTest, TheWalkerLoopsFacingEachLegAndAttacksOnReachingTheFirstWayPoint) {
    auto* root = engine::SceneObject::Create("Scene");
    auto* targets = engine::SceneObject::Create("Targets", root);
    // The legs are 10 up, 10 right and about 14.1 back to the start, one for each way the walker
    // can face.
    for (engine::Vec2 at : {engine::Vec2{0, 0}, engine::Vec2{0, 10}, engine::Vec2{10, 10}}) {
        engine::ui::RectTransform::Of(engine::SceneObject::Create("Point", targets))->SetAnchoredPosition(at);
    }
    auto* walkerObject = engine::SceneObject::Create("Walker", root);
    auto* walker = engine::ui::RectTransform::Of(walkerObject);
    engine::SceneObject::Create("Holder", walkerObject);
    auto* data = root->AddComponent<engine::Armature>();
    // The lookup callback finds nothing, which is enough here because neither armature has slots
    // to fill.
    data->SetData(engine::SkeletonData::Parse("walker", WALKER, [](std::string_view) { return nullptr; }));
    // The batch holds back the component's start until its three references are set; started on
    // AddComponent, it would find no way-points.
    engine::Runtime::BeginActivationBatch();
    auto* path = root->AddComponent<PathComponent>();
    path->pathTargetsTr = targets;
    path->armatureRT = walker;
    path->armatureComponent = data;
    engine::Runtime::EndActivationBatch();
    RunSeconds(1.0 / 60);

    // One frame is enough for the walker to take over the three points, empty their container and
    // let go of it.
    EXPECT_EQ(path->targets.size(), 3u);
    EXPECT_EQ(path->dataName, "walker");
    EXPECT_EQ(targets->childCount(), 0u);
    EXPECT_FALSE(path->pathTargetsTr);
    // up to (0, 10): the front armature
    EXPECT_EQ(path->animationName, "animtion0");
    // The waits fit a pace of about ten units a second: the legs end near 1.0, 2.0 and 3.4 s, and
    // the attack lasts until about 3.9 s. The checks fall between those moments, at about 1.1,
    // 2.1, 3.6 and 4.2 s.
    RunSeconds(1.1);
    // right to (10, 10): the side walk facing right
    EXPECT_EQ(path->animationName, "walk_animation_diagonal");
    EXPECT_EQ(walkerObject->transform().localScale.x, PathComponent::WALKER_SCALE);
    EXPECT_NEAR(walker->anchoredPosition().y, 10, PathComponent::ARRIVAL_DISTANCE);
    RunSeconds(1.0);
    // back down-left to (0, 0), facing left
    EXPECT_EQ(walkerObject->transform().localScale.x, -PathComponent::WALKER_SCALE);
    RunSeconds(1.5);
    // at the first way-point: the attack, facing right, for its half second
    EXPECT_EQ(path->animationName, "attack_animation");
    EXPECT_EQ(walkerObject->transform().localScale.x, PathComponent::WALKER_SCALE);
    // The index already names the next way-point, (0, 10), while the attack plays, so the walker
    // goes up again as soon as it ends.
    EXPECT_EQ(path->currentTargetId, 1);
    RunSeconds(0.6);
    EXPECT_EQ(path->animationName, "animtion0");
    // the runtime keeps no armature the walker switched from
    EXPECT_EQ(engine::ArmatureFactory::pooledCount(), 0u);
    // A single armature under the walker shows that each switch also took away the one before.
    EXPECT_EQ(walkerObject->GetComponentsInChildren<engine::Armature>().size(), 1u);
}

TEST_F(DecorationTest, ALineFollowsItsEndsWhenAskedAndATapRemovesIt) {
    auto* first = engine::SceneObject::Create("First");
    auto* second = engine::SceneObject::Create("Second");
    second->transform().localPosition = {30, 40, 0};
    auto* other = engine::SceneObject::Create("Other");
    auto red = std::make_shared<engine::Material>("Red");
    red->SetColor({1, 0, 0, 1});
    auto* line = Line::CreateLine(first, second, true, red);
    // The second line starts at another object because a line puts its components on its first
    // end. Without a material it must fall back to the default one.
    auto* still = Line::CreateLine(other, second, false);
    auto* renderer = first->GetComponent<engine::LineRenderer>();
    ASSERT_NE(renderer, nullptr);
    // No frame has run yet: both ends are placed when the line is created.
    EXPECT_EQ(renderer->positions(), (std::vector<engine::Vec3>{{0, 0, 0}, {30, 40, 0}}));
    EXPECT_EQ(renderer->material(), red);
    ASSERT_NE(other->GetComponent<engine::LineRenderer>()->material(), nullptr);
    EXPECT_EQ(other->GetComponent<engine::LineRenderer>()->material()->name(), Line::DEFAULT_MATERIAL);

    second->transform().localPosition = {-5, 7, 0};
    RunSeconds(1.0 / 60);
    EXPECT_EQ(renderer->positions().back(), (engine::Vec3{-5, 7, 0}));
    // The line created without following keeps the end it was given, although the same object has
    // moved.
    EXPECT_EQ(still->lineRenderer->positions().back(), (engine::Vec3{30, 40, 0}));

    // a gone end leaves the line where it was
    engine::Object::Destroy(second);
    RunSeconds(2.0 / 60);
    EXPECT_EQ(renderer->positions().back(), (engine::Vec3{-5, 7, 0}));

    line->btn->onClick.Invoke();
    // The removal is checked after a frame. Only the line and its renderer go; the object that
    // carried them stays and can still be asked.
    RunSeconds(1.0 / 60);
    EXPECT_EQ(first->GetComponent<Line>(), nullptr);
    EXPECT_EQ(first->GetComponent<engine::LineRenderer>(), nullptr);
    EXPECT_NE(other->GetComponent<Line>(), nullptr);
}

}  // namespace
