/*
 * Drives the UI's pointer handling from injected mouse and touch input and checks which object is
 * hit and which handlers then run. The tests build images under the fixture's canvas, run a frame,
 * then either raycast a point directly through HitName or inject input and run more frames.
 * Recorder components append to one shared list of strings, so a single comparison checks both the
 * set of events and their order across objects. Tests on buttons and scroll views count clicks or
 * read component state instead.
 */
#include "UiFixture.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/ScrollRect.hpp"

#include <string>
#include <vector>

using engine::SceneObject;
using engine::Vec2;
using engine::ui::CanvasSystem;
using engine::ui::PointerEventData;

namespace {

// Shared by the Recorder components of a test, so the order of entries is the order of the calls
// across objects, not just within one.
std::vector<std::string> events;

// Records every pointer event it receives, with its object's name.
struct Recorder : engine::Component,
                  engine::ui::IPointerDownHandler,
                  engine::ui::IPointerUpHandler,
                  engine::ui::IPointerClickHandler,
                  engine::ui::IBeginDragHandler,
                  engine::ui::IDragHandler,
                  engine::ui::IEndDragHandler {
    // An object named Front that gets a press adds Front.down; the expected lists in the tests are
    // spelled this way.
    void Log(const char* what) { events.push_back(gameObject()->name() + "." + what); }
    void OnPointerDown(PointerEventData&) override { Log("down"); }
    void OnPointerUp(PointerEventData&) override { Log("up"); }
    void OnPointerClick(PointerEventData&) override { Log("click"); }
    void OnBeginDrag(PointerEventData&) override { Log("beginDrag"); }
    void OnDrag(PointerEventData&) override { Log("drag"); }
    void OnEndDrag(PointerEventData&) override { Log("endDrag"); }
};

class PointerEventsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The list is a global and outlives the fixture, so without this a test would also see the
        // events of the one before it in the same process.
        events.clear();
    }
    // Raycasts without any input, so it checks hit order alone and sends no events. A miss gives a
    // null object, which is turned into a string here so that the tests can compare without a null
    // check.
    std::string HitName(Vec2 p) {
        SceneObject* o = CanvasSystem::Raycast(p).object;
        return o ? o->name() : "";
    }
};

// Rectangles are x, y, width, height. Back covers 0 to 200, Front 50 to 150 and Popup 140 to 240
// on both axes, so (145, 145) lies in all three and shows the full order, while (60, 60) lies only
// in the first two.
TEST_F(PointerEventsTest, LaterSiblingsAndHigherCanvasesAreOnTop) {
    ImageAt(canvasObject, "Back", {0, 0, 200, 200});
    ImageAt(canvasObject, "Front", {50, 50, 100, 100});
    auto* other = SceneObject::Create("Overlay");
    // Popup sits in a second canvas, so its place above Front comes from the sorting order of the
    // canvases and not from sibling order.
    other->AddComponent<engine::ui::Canvas>()->SetSortingOrder(5);
    ImageAt(other, "Popup", {140, 140, 100, 100});
    Frame();
    EXPECT_EQ(HitName({10, 10}), "Back");
    EXPECT_EQ(HitName({60, 60}), "Front");
    EXPECT_EQ(HitName({145, 145}), "Popup");
    EXPECT_EQ(HitName({500, 500}), "");
    std::vector<engine::ui::RaycastHit> hits;
    CanvasSystem::RaycastAll({145, 145}, hits);
    // An assertion that ends the test, because the lines below index the second and third hit.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[1].object->name(), "Front");
    EXPECT_EQ(hits[2].object->name(), "Back");
}

// Back lies under the other objects and catches whatever they let through, so a hit on Back means
// that the object above was skipped.
TEST_F(PointerEventsTest, NonTargetsGroupsThatLetThroughAndMasksDoNotStopPointers) {
    ImageAt(canvasObject, "Back", {0, 0, 400, 400});
    ImageAt(canvasObject, "Decoration", {0, 0, 100, 100})->SetRaycastTarget(false);
    auto* passThrough = Rect(canvasObject, "Group", {100, 0, 100, 100});
    // The flag is set on the parent, yet it is the child InGroup, covering x 100 to 200, that must
    // let the point (150, 50) through.
    passThrough->gameObject()->AddComponent<engine::ui::CanvasGroup>()->SetBlocksRaycasts(false);
    ImageAt(passThrough->gameObject(), "InGroup", {0, 0, 100, 100});
    auto* clip = Rect(canvasObject, "Clip", {200, 0, 50, 50});
    // The mask leaves only x 200 to 250 and y 0 to 50 of its child, which itself reaches to x 300
    // and y 100. So (210, 10) hits the child and (280, 80) does not.
    clip->gameObject()->AddComponent<engine::ui::RectMask2D>();
    ImageAt(clip->gameObject(), "Clipped", {0, 0, 100, 100});
    Frame();
    EXPECT_EQ(HitName({50, 50}), "Back");
    EXPECT_EQ(HitName({150, 50}), "Back");
    EXPECT_EQ(HitName({210, 10}), "Clipped");
    EXPECT_EQ(HitName({280, 80}), "Back");  // inside the child, outside its mask
}

TEST_F(PointerEventsTest, TransparentPixelsPassWithAnAlphaThreshold) {
    auto texture = std::make_shared<engine::Texture>(2, 1);
    // Pixel (1, 0) is not written, so the test counts on a new texture having an alpha below the
    // threshold there.
    texture->SetPixel(0, 0, {255, 255, 255, 255});  // left opaque, right transparent
    ImageAt(canvasObject, "Back", {0, 0, 400, 400});
    auto* shape = ImageAt(canvasObject, "Shape", {0, 0, 100, 100});
    shape->SetSprite(engine::Sprite::FromTexture(texture));
    // An alpha of 255 is 1.0 and just reaches this minimum. The two texels are stretched over 100
    // pixels, so x = 25 falls on the opaque one and x = 75 on the other.
    shape->SetAlphaHitTestMinimumThreshold(1.0f);
    Frame();
    EXPECT_EQ(HitName({25, 50}), "Shape");
    EXPECT_EQ(HitName({75, 50}), "Back");
}

// Back has a Recorder too and also lies under (60, 60), so the absence of its name shows that the
// events are not passed on to what lies below. The order is part of the check: the release comes
// before the click.
TEST_F(PointerEventsTest, AClickReachesOnlyTheTopMostTarget) {
    auto* back = ImageAt(canvasObject, "Back", {0, 0, 200, 200});
    back->gameObject()->AddComponent<Recorder>();
    auto* front = ImageAt(canvasObject, "Front", {50, 50, 100, 100});
    front->gameObject()->AddComponent<Recorder>();
    Frame();
    Click({60, 60});
    EXPECT_EQ(events, (std::vector<std::string>{"Front.down", "Front.up", "Front.click"}));
}

TEST_F(PointerEventsTest, ButtonClickGoesUpFromItsLabelAndNeedsInteractable) {
    auto* image = ImageAt(canvasObject, "Button", {0, 0, 200, 80});
    auto* button = image->gameObject()->AddComponent<engine::ui::Button>();
    int clicks = 0;
    // Counts through a reference to the local variable, so later clicks can be checked against the
    // same total.
    button->onClick = [&] { ++clicks; };
    // The text has the button's full 200 x 80 and no click handler of its own, so a click landing
    // on it has to travel to the parent to be counted.
    auto* text = Rect(image->gameObject(), "Text", {0, 0, 200, 80});
    text->gameObject()->AddComponent<engine::ui::Label>()->SetText("OK");
    Frame();
    Click({100, 40});
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    Click({100, 40});
    EXPECT_EQ(clicks, 1);
    // The button's own flag is put back first, so that only the group can be what stops the third
    // click.
    button->SetInteractable(true);
    image->gameObject()->AddComponent<engine::ui::CanvasGroup>()->SetInteractable(false);
    Click({100, 40});
    EXPECT_EQ(clicks, 1);
}

// The release happens over B, but the object that took the press gets the up event. No click
// follows for A, and B hears nothing at all.
TEST_F(PointerEventsTest, ReleasingOutsideThePressedObjectIsNoClick) {
    ImageAt(canvasObject, "A", {0, 0, 100, 100})->gameObject()->AddComponent<Recorder>();
    ImageAt(canvasObject, "B", {200, 0, 100, 100})->gameObject()->AddComponent<Recorder>();
    Frame();
    engine::Input::InjectMouseButton(0, true, {50, 50});
    engine::Input::InjectMouseButton(0, false, {250, 50});
    Frame();
    // The log is read after a second frame, so a click that came late would show up as well.
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"A.down", "A.up"}));
}

// The distance is measured from the press at y = 120: 125 is 5 px away and starts nothing, 140 is
// 20 px away and sends both beginDrag and the first drag in one move.
TEST_F(PointerEventsTest, ADragStartsPastTheThresholdAndEndsAfterTheRelease) {
    ImageAt(canvasObject, "Row", {0, 100, 200, 50})->gameObject()->AddComponent<Recorder>();
    Frame();
    engine::Input::InjectTouch(3, engine::TouchPhase::BEGAN, {100, 120});
    Frame();
    engine::Input::InjectTouch(3, engine::TouchPhase::MOVED, {100, 125});  // 5 px: below the threshold
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Row.down"}));
    engine::Input::InjectTouch(3, engine::TouchPhase::MOVED, {100, 140});
    Frame();
    // Released where the last move ended, still inside the row's y range of 100 to 150, which is
    // what the click needs.
    engine::Input::InjectTouch(3, engine::TouchPhase::ENDED, {100, 140});
    Frame();
    // The object that took the press also takes the drag, so the release over it is still a click.
    EXPECT_EQ(events, (std::vector<std::string>{"Row.down", "Row.beginDrag", "Row.drag", "Row.up",
                                                "Row.click", "Row.endDrag"}));
}

// The button handles clicks but not drags, so the drag goes to the ScrollRect above it. The press
// then belongs to another object than the drag, and the click is dropped, unlike in the Recorder
// test above where one object takes both.
TEST_F(PointerEventsTest, AButtonInsideAScrollRectLosesItsClickWhenTheListIsDragged) {
    auto* view = ImageAt(canvasObject, "View", {0, 0, 200, 300});
    auto* scroll = view->gameObject()->AddComponent<engine::ui::ScrollRect>();
    // The content is 600 tall and starts 300 below the view, so its top edge meets the view's.
    // Row, at 400 in the content, appears at y 100 to 150 on screen.
    auto* content = Rect(view->gameObject(), "Content", {0, -300, 200, 600});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    auto* rowImage = ImageAt(content->gameObject(), "Row", {0, 400, 200, 50});
    auto* button = rowImage->gameObject()->AddComponent<engine::ui::Button>();
    int clicks = 0;
    button->onClick = [&] { ++clicks; };
    Frame();
    const Vec2 start{100, 120};
    ASSERT_EQ(HitName(start), "Row");
    engine::Input::InjectTouch(0, engine::TouchPhase::BEGAN, start);
    Frame();
    engine::Input::InjectTouch(0, engine::TouchPhase::MOVED, {100, 140});
    Frame();
    // The first move of 20 px gets the drag past the threshold; this one adds distance for the
    // content to follow.
    engine::Input::InjectTouch(0, engine::TouchPhase::MOVED, {100, 150});
    Frame();
    EXPECT_TRUE(scroll->dragging());
    EXPECT_GT(content->anchoredPosition().y, -300);
    // If the content follows the finger by up to its 30 px, Row still lies under it at the
    // release. The missing click is thus due to the drag and not to leaving the button.
    engine::Input::InjectTouch(0, engine::TouchPhase::ENDED, {100, 150});
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(scroll->dragging());
}

// Each finger must keep its own pressed object. They are released in the opposite order to the
// presses, so a single shared press state would give the up and click to the wrong object.
TEST_F(PointerEventsTest, TwoFingersPressTwoButtonsIndependently) {
    ImageAt(canvasObject, "A", {0, 0, 100, 100})->gameObject()->AddComponent<Recorder>();
    ImageAt(canvasObject, "B", {200, 0, 100, 100})->gameObject()->AddComponent<Recorder>();
    Frame();
    engine::Input::InjectTouch(1, engine::TouchPhase::BEGAN, {50, 50});
    engine::Input::InjectTouch(2, engine::TouchPhase::BEGAN, {250, 50});
    Frame();
    engine::Input::InjectTouch(2, engine::TouchPhase::ENDED, {250, 50});
    Frame();
    engine::Input::InjectTouch(1, engine::TouchPhase::ENDED, {50, 50});
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"A.down", "B.down", "B.up", "B.click", "A.up", "A.click"}));
}

// Back carries an image but no Button, so pressing it leaves nothing selected instead of moving
// the selection.
TEST_F(PointerEventsTest, PressingElsewhereClearsTheSelection) {
    auto* image = ImageAt(canvasObject, "Button", {0, 0, 100, 100});
    image->gameObject()->AddComponent<engine::ui::Button>();
    ImageAt(canvasObject, "Back", {200, 0, 100, 100});
    Frame();
    Click({50, 50});
    EXPECT_EQ(engine::ui::EventSystem::currentSelectedGameObject(), image->gameObject());
    Click({250, 50});
    EXPECT_EQ(engine::ui::EventSystem::currentSelectedGameObject(), nullptr);
}

TEST_F(PointerEventsTest, AHandlerDestroyingItsObjectDuringTheClickIsSafe) {
    auto* image = ImageAt(canvasObject, "Close", {0, 0, 100, 100});
    auto* button = image->gameObject()->AddComponent<engine::ui::Button>();
    SceneObject* o = image->gameObject();
    // The object is destroyed while its own click is still being delivered. After the Click below,
    // image, button and o may dangle, so the test only raycasts the spot.
    button->onClick = [o] { engine::Object::Destroy(o); };
    Frame();
    Click({50, 50});
    EXPECT_EQ(HitName({50, 50}), "");
}

}  // namespace
