/*
 * Exercises 2D colliders on an engine that runs without a window: which points they contain, which
 * pointer and trigger events they receive, and how bad shapes are refused. The fixture sets up a
 * manual clock, a null renderer and a camera at one unit per pixel, so a world point becomes a
 * screen pixel by adding a fixed offset. Event tests build objects with Box, whose Recorder
 * appends to one shared list, then drive the engine through Touch or Frame and compare that list
 * in exact order. The clock, input, physics and layers are global, so they are set before a test
 * and cleared after it.
 */
#include "engine/input/Input.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/Template.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "engine/world2d/BoxCollider2D.hpp"
#include "engine/world2d/Camera.hpp"
#include "engine/world2d/Physics2D.hpp"
#include "engine/world2d/PolygonCollider2D.hpp"
#include "engine/world2d/Rigidbody2D.hpp"
#include "engine/world2d/SortingLayers.hpp"
#include "engine/world2d/SpriteRenderer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using engine::BoxCollider2D;
using engine::Collider2D;
using engine::Input;
using engine::Physics2D;
using engine::PolygonCollider2D;
using engine::SceneObject;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// Writes what its object's colliders are told, in order.
struct Recorder : engine::Component, engine::IColliderPointerHandler, engine::ITriggerEnter2DHandler {
    // Borrowed from the fixture, not owned. While it is null, Note drops the entry, so a Recorder
    // works even before Box has connected it.
    std::vector<std::string>* log = nullptr;
    // Puts the object's name in front, as in "A.down", so one list shows how events of several
    // objects interleave.
    void Note(const std::string& what) {
        if (log) {
            log->push_back(gameObject()->name() + "." + what);
        }
    }
    void OnMouseDown() override { Note("down"); }
    void OnMouseUpAsButton() override { Note("click"); }
    void OnMouseUp() override { Note("up"); }
    void OnMouseEnter() override { Note("enter"); }
    void OnMouseExit() override { Note("exit"); }
    // The receiver comes first and the collider that met it second: "Zone.trigger:Mover" was told
    // to Zone about Mover.
    void OnTriggerEnter2D(Collider2D& other) override { Note("trigger:" + other.gameObject()->name()); }
};

// 800 x 600 screen; the camera shows one world unit per pixel with world (0, 0) at the screen's centre.
class Collider2DTest : public ::testing::Test {
protected:
    // Runs before each test. The clock, screen size and renderer are in place before the camera
    // object is created, and input, UI events and physics are emptied so nothing carries over from
    // an earlier test.
    void SetUp() override {
        clock = std::make_shared<engine::ManualClock>();
        engine::Time::SetClock(clock);
        engine::Screen::SetSize(800, 600);
        engine::Graphics::SetRenderer(std::make_unique<engine::NullRenderer>(800, 600));
        engine::SortingLayers::SetLayers({"Default", "Top"});
        Input::Reset();
        engine::ui::EventSystem::Reset();
        Physics2D::Reset();
        auto* cameraObject = SceneObject::Create("Camera");
        cameraObject->transform().localPosition = {0, 0, -10};
        // The orthographic size is half the visible height, so 300 shows 600 units on 600 pixels.
        // Screen() depends on this one-to-one scale; another size here would make the touches land
        // elsewhere.
        cameraObject->AddComponent<engine::Camera>()->SetOrthographicSize(300);
    }
    // The runtime goes down first, while the clock and renderer it may still use are set. Only
    // then are those globals taken away, and the layer list goes back to its single default entry.
    void TearDown() override {
        engine::Runtime::Shutdown();
        Physics2D::Reset();
        Input::Reset();
        engine::ui::EventSystem::Reset();
        engine::Graphics::SetRenderer(nullptr);
        engine::Time::SetClock(nullptr);
        engine::SortingLayers::SetLayers({"Default"});
    }
    // Builds an object whose box is centred on the given point, so size {100, 100} at {0, 0}
    // covers -50..50 on both axes. The name should be unique within a test, because it is the only
    // thing that tells entries in the events list apart.
    SceneObject* Box(const std::string& name, Vec2 at, Vec2 size, bool trigger = false) {
        auto* o = SceneObject::Create(name);
        o->transform().localPosition = {at.x, at.y, 0};
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        o->AddComponent<Recorder>()->log = &events;
        return o;
    }
    // Time moves by 20 ms before the frame runs, so the frame sees a fixed step that does not
    // depend on the speed of the machine.
    void Frame() {
        clock->Advance(0.02);
        engine::Runtime::RunFrame();
    }
    // World point to screen pixels.
    static Vec2 Screen(Vec2 world) { return {world.x + 400, world.y + 300}; }
    // Injects one phase for finger 0 and runs a frame at once, so began, moved and ended are each
    // handled in a frame of their own. World {10, 10} is injected as pixel {410, 310}.
    void Touch(TouchPhase phase, Vec2 world) {
        Input::InjectTouch(0, phase, Screen(world));
        Frame();
    }
    // Shared with engine::Time, and kept here so that Frame can advance it.
    std::shared_ptr<engine::ManualClock> clock;
    // Collects the entries of all Recorders made by Box. Tests with several stages clear it in
    // between, so each comparison covers one stage.
    std::vector<std::string> events;
};

// One row of a containment table; the name is printed when the row fails.
struct PointCase {
    const char* name;
    Vec2 point;
    bool inside;
};

// A world point must be carried back through position, rotation and scale before it is compared
// with the box. Point {50, 169} becomes local x 59.5, inside the local range -40..60, while {50,
// 172} becomes 61 and falls out. The unrotated corner {140, 60} would be a hit if the rotation
// were ignored.
TEST_F(Collider2DTest, OverlapPointFollowsShapeOffsetAndTransform) {
    // a 100 x 40 box, offset by (10, 0), on an object at (50, 50) rotated by 90 degrees and scaled 2
    auto* o = SceneObject::Create("Rotated");
    o->transform().localPosition = {50, 50, 0};
    // Degrees, counter-clockwise: local x turns into world y. That is why the offset of 10 along x
    // ends up as 20 units upwards once the scale is applied.
    o->transform().localRotation = 90;
    o->transform().localScale = {2, 2, 1};
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize({100, 40});
    box->SetOffset({10, 0});
    // after the rotation the box spans x 10..90 (40 * 2 wide) and y -30..170 (100 * 2 high, offset 20 up)
    const PointCase cases[] = {
        {"centre", {50, 70}, true},      {"top inside", {50, 169}, true},  {"above", {50, 172}, false},
        {"left edge", {10.5f, 0}, true}, {"left of it", {9, 0}, false},    {"below", {50, -31}, false},
        {"unrotated corner", {140, 60}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(box->OverlapPoint(c.point), c.inside) << c.name;
    }
}

// The notch point {75, 75} lies within the polygon's bounding box, so a test against the bounds
// alone would accept it. Only following the real outline gives false.
TEST_F(Collider2DTest, ConcavePolygonExcludesItsNotch) {
    // an L: the square 0..100 without its upper right quarter
    auto* o = SceneObject::Create("L");
    auto* poly = o->AddComponent<PolygonCollider2D>();
    // An assertion rather than an expectation: without an accepted shape the rows below would say
    // nothing about the outline.
    ASSERT_TRUE(poly->SetPoints({{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}}));
    const PointCase cases[] = {
        {"lower right arm", {90, 10}, true},
        {"upper left arm", {10, 90}, true},
        {"the notch", {75, 75}, false},
        {"outside", {-1, 50}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(poly->OverlapPoint(c.point), c.inside) << c.name;
    }
}

// Follows two complete gestures and checks the order as well as the set of events: enter comes
// before down, click before up, and the exit comes last because a lifted finger no longer hovers
// over anything.
TEST_F(Collider2DTest, ClickIsAReleaseOverThePressedCollider) {
    Box("A", {0, 0}, {100, 100});
    // A covers x -50..50 and B covers 150..250. A move to {20, 10} therefore stays on A, while
    // {200, 0} lands in the middle of B.
    Box("B", {200, 0}, {100, 100});
    Touch(TouchPhase::BEGAN, {10, 10});
    Touch(TouchPhase::MOVED, {20, 10});
    Touch(TouchPhase::ENDED, {20, 10});
    EXPECT_EQ(events, (std::vector<std::string>{"A.enter", "A.down", "A.click", "A.up", "A.exit"}));

    // Starts the second gesture with an empty list. A still gets its "up" although the finger has
    // moved to B, since the release belongs to the collider that was pressed; B only sees the
    // finger come and go.
    events.clear();
    Touch(TouchPhase::BEGAN, {10, 10});
    Touch(TouchPhase::MOVED, {200, 0});
    Touch(TouchPhase::ENDED, {200, 0});
    // the release over another collider is no click, and B never was pressed
    EXPECT_EQ(events, (std::vector<std::string>{"A.enter", "A.down", "A.exit", "B.enter", "A.up", "B.exit"}));
}

// Both boxes cover the same place, so only their sprite sorting can decide between them. High is
// created later and has the larger order, which would make it win if layers were not compared
// first.
TEST_F(Collider2DTest, TopMostColliderTakesThePressAndTheUiDoesNotSwallowIt) {
    auto* low = Box("Low", {0, 0}, {100, 100});
    auto* high = Box("High", {0, 0}, {100, 100});
    low->AddComponent<engine::SpriteRenderer>()->SetSortingLayerName("Top");
    high->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(5);
    // a full-screen raycast target on an overlay canvas above the world
    auto* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* cover = SceneObject::Create("Cover", canvas);
    auto* rt = cover->AddComponent<engine::ui::RectTransform>();
    // Anchors at opposite corners with a zero size delta stretch the cover over its whole parent,
    // so the touch at the centre is certain to be beneath it.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    cover->AddComponent<engine::ui::Image>();
    // Brings the UI's own event handling into play, so the test shows that a world collider gets
    // its press even with a raycast target above it.
    engine::ui::EventSystem::EnsureInstalled();
    // One frame without a touch, so the press arrives in a scene that has already run once.
    Frame();
    Touch(TouchPhase::BEGAN, {0, 0});
    Touch(TouchPhase::ENDED, {0, 0});
    // the "Top" layer draws above order 5 of "Default"
    EXPECT_EQ(events, (std::vector<std::string>{"Low.enter", "Low.down", "Low.click", "Low.up", "Low.exit"}));
}

// Covers both ways to switch a collider off: A through its inactive object, B through the
// component alone. The direct query at the end must find nothing either, so the empty list is not
// just a matter of event delivery.
TEST_F(Collider2DTest, InactiveOrDisabledCollidersAreNotHit) {
    auto* a = Box("A", {0, 0}, {100, 100});
    auto* b = Box("B", {0, 0}, {100, 100});
    a->SetActive(false);
    b->GetComponent<BoxCollider2D>()->SetEnabled(false);
    Touch(TouchPhase::BEGAN, {0, 0});
    Touch(TouchPhase::ENDED, {0, 0});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Physics2D::HitScreenPoint(Screen({0, 0})), nullptr);
}

TEST_F(Collider2DTest, ATriggerOnAScreenCanvasTakesNoWorldTap) {
    // a collection target on the HUD: particles enter it, world taps under it reach the map
    auto* map = Box("Map", {0, 0}, {100, 100});
    auto* hud = SceneObject::Create("Hud");
    hud->AddComponent<engine::ui::Canvas>();
    auto* counter = Box("Counter", {0, 0}, {100, 100}, true);
    counter->SetParent(hud, false);
    engine::ui::RectTransform::Of(counter);
    // No render mode has been set at this point, so this checks the canvas's default. The trigger
    // at the same spot is passed over and the hit goes to the map's box.
    EXPECT_EQ(Physics2D::HitScreenPoint(Screen({0, 0})), map->GetComponent<BoxCollider2D>());
    // on a world-space canvas (the maps) a trigger is a place in the world and takes the tap
    hud->GetComponent<engine::ui::Canvas>()->SetRenderMode(engine::ui::Canvas::RenderMode::WORLD_SPACE);
    EXPECT_EQ(Physics2D::HitScreenPoint(Screen({0, 0})), counter->GetComponent<BoxCollider2D>());
    hud->GetComponent<engine::ui::Canvas>()->SetRenderMode(engine::ui::Canvas::RenderMode::SCREEN_SPACE_OVERLAY);
    std::vector<Collider2D*> triggers;
    // Back on the overlay, the counter takes no taps but is still found as a trigger. Being passed
    // over applies to the pointer query, not to the trigger query that lets something enter it.
    Physics2D::TriggersAt({0, 0}, triggers);
    EXPECT_EQ(triggers, std::vector<Collider2D*>{counter->GetComponent<BoxCollider2D>()});
}

// An entry is reported when a pair starts to overlap, not for each frame in which it does, and
// both sides are told. At least one of the two needs a rigid body.
TEST_F(Collider2DTest, TriggerEntersOnceAgainstABody) {
    Box("Zone", {0, 0}, {100, 100}, true);
    // Starts at x 290..310, well clear of the zone's -50..50, so the first frame has no entry to
    // report.
    auto* mover = Box("Mover", {300, 0}, {20, 20});
    auto* body = mover->AddComponent<engine::Rigidbody2D>();
    body->SetMass(0);
    // Without gravity the body does not fall, so the mover is only where the test puts it.
    body->SetGravityScale(0);
    Box("Bodiless", {0, 0}, {20, 20});  // overlaps the zone, but neither side has a body
    Frame();
    EXPECT_TRUE(events.empty());

    // At 40 the mover covers 30..50 and overlaps the zone. Two frames follow, and the second must
    // add nothing to the single pair of entries.
    mover->transform().localPosition = {40, 0, 0};
    Frame();
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Zone.trigger:Mover", "Mover.trigger:Zone"}));

    // out and back in: a new enter
    events.clear();
    mover->transform().localPosition = {300, 0, 0};
    // This frame lets the engine see the pair apart. Without it, the move from 40 to 0 would look
    // like one unbroken overlap and no new entry would come.
    Frame();
    mover->transform().localPosition = {0, 0, 0};
    // The mover now also overlaps Bodiless, but neither of them is a trigger, so the list still
    // holds just the zone's pair.
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Zone.trigger:Mover", "Mover.trigger:Zone"}));
}

// The boxes overlap and one has a body, so the missing trigger is the only reason left for the
// silence.
TEST_F(Collider2DTest, PairsWithoutATriggerDoNotReport) {
    Box("Solid", {0, 0}, {100, 100});
    Box("Other", {10, 0}, {20, 20})->AddComponent<engine::Rigidbody2D>();
    Frame();
    EXPECT_TRUE(events.empty());
}

// A trigger handler that destroys what entered it (the province's decoration does this).
struct Destroyer : engine::Component, engine::ITriggerEnter2DHandler {
    // Shows that the handler ran exactly once over two frames.
    int calls = 0;
    void OnTriggerEnter2D(Collider2D& other) override {
        ++calls;
        // Destroys the other object from inside the trigger callback, while the engine is still
        // handing out reports.
        engine::Object::Destroy(other.gameObject());
    }
};

TEST_F(Collider2DTest, AHandlerMayDestroyWhatEnteredIt) {
    auto* zone = SceneObject::Create("Zone");
    auto* box = zone->AddComponent<BoxCollider2D>();
    box->SetSize({100, 100});
    box->SetIsTrigger(true);
    auto* destroyer = zone->AddComponent<Destroyer>();
    auto* intruder = Box("Intruder", {0, 0}, {10, 10});
    intruder->AddComponent<engine::Rigidbody2D>();
    // The reference turns false once its object is destroyed. The raw pointer gives no such sign
    // and must not be used after the frames below.
    engine::Ref<SceneObject> watched(intruder);
    Frame();
    // A second frame checks that the destroyed intruder is neither touched nor reported again.
    Frame();
    EXPECT_EQ(destroyer->calls, 1);
    EXPECT_FALSE(watched);
}

// Three boxes separate the two conditions: Solid is under the point but no trigger, and Far is a
// trigger but spans x 295..305, away from the point.
TEST_F(Collider2DTest, TriggersAtFindsOnlyTriggersUnderAPoint) {
    Box("Trigger", {0, 0}, {100, 100}, true);
    Box("Solid", {0, 0}, {100, 100});
    Box("Far", {300, 0}, {10, 10}, true);
    std::vector<Collider2D*> found;
    Physics2D::TriggersAt({10, 10}, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject()->name(), "Trigger");
    // Reuses the vector that already holds one entry. The expected size of 2, not 3, shows that
    // the query replaces the contents instead of adding to them.
    Physics2D::OverlapPointAll({10, 10}, found);
    EXPECT_EQ(found.size(), 2u);
}

// Fitting has to set the offset as well as the size. With the pivot in the corner the box runs
// from {0, 0} to {2, 1}; a box left centred on the object would span x -1..1 and wrongly contain
// {-0.1, 0.5}.
TEST_F(Collider2DTest, BoxFitsASpritesBounds) {
    auto* o = SceneObject::Create("Sprite");
    auto* renderer = o->AddComponent<engine::SpriteRenderer>();
    auto* box = o->AddComponent<BoxCollider2D>();
    EXPECT_FALSE(box->FitTo(*renderer));  // no sprite yet
    // 200 x 100 pixels at 100 per unit, pivot at the bottom-left: 2 x 1 units from the origin
    renderer->SetSprite(engine::Sprite::Create(nullptr, {0, 0, 200, 100}, {0, 0}));
    // The sprite has no texture, which is enough here: the bounds come from its rectangle, pivot
    // and pixels per unit.
    ASSERT_TRUE(box->FitTo(*renderer));
    EXPECT_FLOAT_EQ(box->size().x, 2.0f);
    EXPECT_FLOAT_EQ(box->size().y, 1.0f);
    EXPECT_TRUE(box->OverlapPoint({1.9f, 0.9f}));
    EXPECT_FALSE(box->OverlapPoint({-0.1f, 0.5f}));
}

struct BadShape {
    const char* name;
    std::vector<Vec2> points;
};

// A refused shape must leave the earlier one untouched. The test therefore begins with a valid
// triangle, so that three points afterwards prove nothing was overwritten.
TEST_F(Collider2DTest, BadShapesAreRefusedWithALogLine) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto* o = SceneObject::Create("Shape");
    auto* poly = o->AddComponent<PolygonCollider2D>();
    ASSERT_TRUE(poly->SetPoints({{0, 0}, {10, 0}, {0, 10}}));
    const BadShape cases[] = {
        {"two points", {{0, 0}, {1, 1}}},
        {"none", {}},
        {"nan", {{0, 0}, {nan, 0}, {0, 1}}},
        {"too many", std::vector<Vec2>(PolygonCollider2D::kMaxPoints + 1, Vec2{1, 1})},
    };
    for (const auto& c : cases) {
        // A fresh capture for each row, so a line logged for an earlier shape cannot satisfy this
        // one.
        engine::LogCapture log;
        EXPECT_FALSE(poly->SetPoints(c.points)) << c.name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Polygon collider refused on 'Shape'")) << c.name;
        EXPECT_EQ(poly->points().size(), 3u) << c.name;  // the old shape stays
    }
    auto* box = o->AddComponent<BoxCollider2D>();
    // One negative side, one that is not a number and one infinite. The box was never given a
    // valid size, so the 1 x 1 expected below is its default.
    const Vec2 badSizes[] = {{-1, 5}, {5, nan}, {std::numeric_limits<float>::infinity(), 1}};
    for (const Vec2& size : badSizes) {
        engine::LogCapture log;
        EXPECT_FALSE(box->SetSize(size));
        EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Box collider size refused"));
        EXPECT_EQ(box->size(), (Vec2{1, 1}));
    }
}

// A bad shape costs the component its shape but not the template its object. The polygon is left
// with no points and the box at its default size, and a field after the bad one, isTrigger, is
// still applied.
TEST_F(Collider2DTest, TemplatesWithBadShapesStillBuild) {
    // Registration comes first, because the JSON names its components by type string.
    engine::ui::UiComponentTypes::Register();
    const char* json = R"({"name": "Root", "children": [
        {"name": "Poly", "components": [{"type": "World2D::PolygonCollider2D", "points": [[0, 0], [1, 1]]}]},
        {"name": "Box", "components": [{"type": "World2D::BoxCollider2D", "size": [-3, 2], "isTrigger": true}]},
        {"name": "Good", "components": [{"type": "World2D::PolygonCollider2D", "points": [[0, 0], [4, 0], [0, 4]]}]}
    ]})";
    engine::LogCapture log;
    auto t = engine::Template::Parse("Shapes", json);
    ASSERT_TRUE(t);
    SceneObject* root = engine::TemplateLoader::Instantiate(*t);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.Contains("Polygon collider refused on 'Poly'"));
    EXPECT_TRUE(log.Contains("Box collider size refused on 'Box'"));
    EXPECT_EQ(root->Find("Poly")->GetComponent<PolygonCollider2D>()->points().size(), 0u);
    EXPECT_EQ(root->Find("Box")->GetComponent<BoxCollider2D>()->size(), (Vec2{1, 1}));
    EXPECT_TRUE(root->Find("Box")->GetComponent<BoxCollider2D>()->isTrigger());
    // The sibling with a good shape is unaffected: {1, 1} lies inside the triangle, whose slanted
    // side runs along x + y = 4.
    EXPECT_TRUE(root->Find("Good")->GetComponent<PolygonCollider2D>()->OverlapPoint({1, 1}));
}

}  // namespace
