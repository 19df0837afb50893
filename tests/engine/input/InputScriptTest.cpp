// Input scripts: what a bad line is refused with, and what a script plays into the input stage.
#include "engine/input/InputScript.hpp"
#include "engine/input/InputScriptPlayer.hpp"
#include "engine/log/Log.hpp"
#include "engine/world2d/Camera.hpp"
#include "tests/engine/ui/UiFixture.hpp"

#include <string>
#include <vector>

namespace {

using engine::InputScript;
using engine::InputScriptPlayer;
using engine::InputScriptStep;
using engine::Vec2;
using engine::ui::PointerEventData;

// One script that has to be refused. The line counts from 1 and includes comment and blank lines,
// and the fragment is a part of the reason, so the rest of the wording may change without breaking
// the case.
struct BadLine {
    const char* name;
    const char* text;
    int line;
    const char* fragment;
};

class InputScriptErrorTest : public testing::TestWithParam<BadLine> {};

// Parse reports a refusal twice: it returns an empty optional and fills the reason, which starts
// with the script name it was given and the line, such as "run.script:3: ".
TEST_P(InputScriptErrorTest, IsRefusedWithFileLineAndReason) {
    std::string reason;
    EXPECT_FALSE(InputScript::Parse(GetParam().text, "run.script", &reason).has_value());
    const std::string where = "run.script:" + std::to_string(GetParam().line) + ": ";
    // A reverse search from position 0 can match nowhere but at the very start, so this is a
    // prefix check and not a plain search.
    EXPECT_EQ(reason.rfind(where, 0), 0u) << reason;
    EXPECT_NE(reason.find(GetParam().fragment), std::string::npos) << reason;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputScriptErrorTest,
    testing::Values(BadLine{"TapWithoutTarget", "tap", 1, "tap needs a target"},
                    BadLine{"UnknownStep", "# intro\n\nhop Canvas/Ok", 3, "unknown step 'hop'"},
                    BadLine{"TimeNotANumber", "tap 1,2\nat soon tap 1,2", 2, "at wants a number of seconds"},
                    BadLine{"NegativeDelay", "after -1 tap 1,2", 1, "after wants a number of seconds"},
                    BadLine{"TimeWithoutStep", "at 1", 1, "needs a step"},
                    BadLine{"DragWithoutTo", "drag 1,2 3,4", 1, "drag FROM to TO"},
                    BadLine{"DragWithBadDuration", "drag 1,2 to 3,4 over fast", 1, "over wants"},
                    BadLine{"UnknownKey", "key F13", 1, "unknown key 'F13'"},
                    BadLine{"WaitForAPoint", "wait 10,10", 1, "waits for an object"},
                    BadLine{"WaitWithoutTo", "wait Canvas/Ok up 3", 1, "up to S"},
                    BadLine{"UnclosedQuote", "type \"open", 1, "never closed"},
                    BadLine{"BadPoint", "tap 1,x", 1, "'1,x' is no point"},
                    BadLine{"InfinitePoint", "tap inf,1", 1, "is no point"},
                    BadLine{"TrailingWords", "quit now", 1, "unexpected 'now'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputScriptParseTest, ReadsEveryStepWithItsLineAndTime) {
    std::string reason;
    const auto script = InputScript::Parse(R"(# a comment line
wait "Canvas/Buy button" up to 4.5   # quoted path with a blank
at 2 tap 10,20
after 0.25 drag Canvas/List to 30.5,40 over 1
key back
type "say \"hi\""
quit
)",
                                           "s", &reason);
    ASSERT_TRUE(script.has_value()) << reason;
    const auto& steps = script->steps();
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].line, 2);
    EXPECT_EQ(steps[0].action, InputScriptStep::Action::WAIT);
    EXPECT_EQ(steps[0].target.path, "Canvas/Buy button");
    // The same field holds the limit of a wait here and the travel time of a drag further down.
    EXPECT_EQ(steps[0].duration, 4.5);
    EXPECT_EQ(steps[1].when, InputScriptStep::When::AT_TIME);
    EXPECT_EQ(steps[1].seconds, 2.0);
    // A target is either an object path or a point, and IsObject tells which of the two to read.
    EXPECT_FALSE(steps[1].target.IsObject());
    EXPECT_EQ(steps[1].target.point, (Vec2{10, 20}));
    EXPECT_EQ(steps[2].when, InputScriptStep::When::AFTER_PREVIOUS);
    EXPECT_EQ(steps[2].seconds, 0.25);
    EXPECT_EQ(steps[2].target.path, "Canvas/List");
    // Exact comparison works because 30.5, like 0.25 and 4.5 above, has an exact binary form.
    EXPECT_EQ(steps[2].to.point, (Vec2{30.5f, 40}));
    EXPECT_EQ(steps[2].duration, 1.0);
    // The script word "back" stands for the ESCAPE key code.
    EXPECT_EQ(steps[3].key, engine::KeyCode::ESCAPE);
    EXPECT_EQ(steps[4].text, "say \"hi\"");
    EXPECT_EQ(steps[5].action, InputScriptStep::Action::QUIT);
    EXPECT_EQ(steps[5].line, 7);
}

// What a handler saw, copied out during the call: "Ok.click" for a click on the object named Ok,
// the pointer position in pixels from the bottom left, and the engine time of that frame.
struct Event {
    std::string what;
    Vec2 position;
    double time;
};
// Shared by all recorders, so the order of the entries is the order of delivery across objects. It
// outlives a single test and has to be cleared in SetUp.
std::vector<Event> events;

// Implements the click and drag handlers together, so a gesture taken for the wrong kind shows up
// as an unexpected entry instead of going unnoticed.
struct Recorder : engine::Component,
                  engine::ui::IPointerClickHandler,
                  engine::ui::IBeginDragHandler,
                  engine::ui::IDragHandler,
                  engine::ui::IEndDragHandler {
    void Log(const char* what, const PointerEventData& d) {
        events.push_back({gameObject()->name() + "." + what, d.position, engine::Time::time()});
    }
    void OnPointerClick(PointerEventData& d) override { Log("click", d); }
    void OnBeginDrag(PointerEventData& d) override { Log("beginDrag", d); }
    void OnDrag(PointerEventData& d) override { Log("drag", d); }
    void OnEndDrag(PointerEventData& d) override { Log("endDrag", d); }
};

// An 800 x 600 screen with "Canvas/Ok" (100..200 x 100..150 from the bottom left) and "Canvas/List"
// (300..500 x 300..500), both recording their pointer events.
class InputScriptPlayerTest : public UiFixture {
protected:
    // The base fixture goes first because the images are then placed on its canvasObject. Their
    // rectangles are given as left, bottom, width and height.
    void SetUp() override {
        UiFixture::SetUp();
        events.clear();
        ImageAt(canvasObject, "Ok", {100, 100, 100, 50})->gameObject()->AddComponent<Recorder>();
        ImageAt(canvasObject, "List", {300, 300, 200, 200})->gameObject()->AddComponent<Recorder>();
    }
    // Has to return void, since ASSERT_TRUE leaves the function with a plain return. The parsed
    // script is moved into the player, which then owns it; playing starts with the next frames,
    // not here.
    void Play(const std::string& text) {
        std::string reason;
        auto script = InputScript::Parse(text, "test.script", &reason);
        ASSERT_TRUE(script.has_value()) << reason;
        player = std::make_unique<InputScriptPlayer>(std::move(*script));
    }
    // Frames of 1/60 s for that long.
    void RunFor(double seconds) {
        // Adding 0.5 rounds to the nearest frame count. A product such as 0.1 * 60 may land just
        // below 6 in floating point, and plain truncation would then lose a frame.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
            Frame();
        }
    }
    // Drops positions and times so that a test can compare the whole sequence with a list of
    // names; an extra or missing event fails that comparison too.
    std::vector<std::string> What() const {
        std::vector<std::string> out;
        for (const auto& e : events) {
            out.push_back(e.what);
        }
        return out;
    }
    // Members of this class would be destroyed after TearDown has run, so the player is released
    // by hand while the fixture's scene still exists.
    void TearDown() override {
        player.reset();
        UiFixture::TearDown();
    }

    // Captures from construction on, before SetUp and Play, so an error logged at any point of the
    // test can be found.
    engine::LogCapture log;
    std::unique_ptr<InputScriptPlayer> player;
};

// Covers the three ways to time a step: at once, after the previous step, and at a time counted
// from the start of the script. The steps span 2 s and the run lasts 3, which leaves room to
// finish.
TEST_F(InputScriptPlayerTest, TapsLandOnTheirObjectOrPointAtTheirTimes) {
    // Engine time need not be zero here, so the "at 2" step is measured against this value.
    const double start = engine::Time::time();
    Play("tap Canvas/Ok\nafter 0.5 tap 450,150\nat 2 tap Canvas/Ok");
    RunFor(3);
    ASSERT_EQ(What(), (std::vector<std::string>{"Ok.click", "List.click", "Ok.click"}));
    // 100 + 100 / 2 = 150 across and 100 + 50 / 2 = 125 up.
    EXPECT_EQ(events[0].position, (Vec2{150, 125})) << "the middle of the rectangle";
    // 600 - 150 = 450 from the bottom, which lies inside List; read from the bottom, 150 would
    // miss it.
    EXPECT_EQ(events[1].position, (Vec2{450, 450})) << "points count from the top left";
    EXPECT_GE(events[1].time - events[0].time, 0.5);
    // The tolerance of 0.1 s is six frames, since a step can start no earlier than the first frame
    // at or past its time.
    EXPECT_LT(events[1].time - events[0].time, 0.6);
    EXPECT_GE(events[2].time - start, 2.0);
    EXPECT_LT(events[2].time - start, 2.1);
    EXPECT_TRUE(player->finished());
    EXPECT_FALSE(player->failed());
}

TEST_F(InputScriptPlayerTest, DragMovesOverItsTimeAndReleasesAtTheEnd) {
    Play("drag Canvas/List to 400,300 over 0.5");
    // 15 of the 30 frames that the drag takes.
    RunFor(0.25);
    EXPECT_FALSE(player->finished()) << "half way";
    RunFor(0.5);
    EXPECT_TRUE(player->finished());
    const auto what = What();
    // Stops the test before front() and back() are called on a list that might be empty.
    ASSERT_GE(what.size(), 4u);
    EXPECT_EQ(what.front(), "List.beginDrag");
    EXPECT_EQ(what.back(), "List.endDrag");
    EXPECT_EQ(events.back().position, (Vec2{400, 300}));
    // moved in steps along the line (from the middle, 400,400, down to 400,300), not in one jump
    EXPECT_GE(std::count(what.begin(), what.end(), "List.drag"), 10);
    // The line is vertical, so x must not drift at all. Equal y values are allowed, because the
    // release may come where the last move ended.
    for (size_t i = 1; i < events.size(); ++i) {
        EXPECT_EQ(events[i].position.x, 400.0f);
        EXPECT_LE(events[i].position.y, events[i - 1].position.y);
    }
    EXPECT_GT(events.back().time - events.front().time, 0.4);
}

// "BACK" in capitals and "return" in small letters both work, so key names ignore case.
TEST_F(InputScriptPlayerTest, KeysAndTextReachTheInputStage) {
    Play("key BACK\ntype \"да\"\nafter 0.1 key return");
    bool escape = false;
    bool enter = false;
    std::string typed;
    // Key presses and typed text belong to a single frame, so they are gathered after each one; a
    // look after the loop would miss them. Twenty frames are a third of a second, enough for the
    // step delayed by 0.1 s.
    for (int i = 0; i < 20; ++i) {
        Frame();
        escape = escape || engine::Input::GetKeyDown(engine::KeyCode::ESCAPE);
        enter = enter || engine::Input::GetKeyDown(engine::KeyCode::RETURN);
        typed += engine::Input::inputString();
    }
    EXPECT_TRUE(escape);
    EXPECT_TRUE(enter);
    // Two Cyrillic letters take four bytes in UTF-8, so this fails if text is cut or passed on
    // byte by byte as characters.
    EXPECT_EQ(typed, "да");
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::ESCAPE)) << "the key was released";
}

// The object exists from the start but is inactive, so the wait must look at visibility and not
// just at whether the path resolves. One second of frames stays well inside the limit of 5, and
// the tap behind the wait must not play meanwhile.
TEST_F(InputScriptPlayerTest, WaitHoldsTheScriptUntilTheObjectIsShown) {
    auto* later = ImageAt(canvasObject, "Later", {600, 0, 100, 100})->gameObject();
    later->AddComponent<Recorder>();
    later->SetActive(false);
    Play("wait Canvas/Later up to 5\ntap Canvas/Later");
    RunFor(1);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(player->finished());
    later->SetActive(true);
    RunFor(0.2);
    EXPECT_EQ(What(), std::vector<std::string>{"Later.click"});
    EXPECT_TRUE(player->finished());
}

// The seconds must be long enough for the failure to happen, and the error is the full text, not a
// part of it.
struct FailingCase {
    const char* name;
    const char* script;
    double seconds;
    const char* error;
};

// Takes the parameter through WithParamInterface because the fixture already brings in
// testing::Test, and TestWithParam would add it a second time.
class InputScriptFailureTest : public InputScriptPlayerTest, public testing::WithParamInterface<FailingCase> {};

TEST_P(InputScriptFailureTest, StopsTheScriptWithItsLine) {
    // List stays findable by path while hidden, which separates "is not shown" from "no object".
    canvasObject->Find("List")->SetActive(false);
    Play(GetParam().script);
    RunFor(GetParam().seconds);
    EXPECT_TRUE(player->failed());
    EXPECT_EQ(player->error(), GetParam().error);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, GetParam().error));
    // The scripts end with a tap on Ok, which is visible and would be recorded if the player went
    // on after the error.
    RunFor(1);
    EXPECT_TRUE(events.empty()) << "nothing after the failed step plays";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputScriptFailureTest,
    testing::Values(
        FailingCase{"WaitTimesOut", "wait Canvas/List up to 0.5\ntap Canvas/Ok", 1,
                    "test.script:1: Canvas/List was not shown within 0.5 s"},
        FailingCase{"TapOnAMissingObject", "\ntap Canvas/Gone\ntap Canvas/Ok", 0.1, "test.script:2: no object Canvas/Gone"},
        FailingCase{"TapOnAHiddenObject", "tap Canvas/List\ntap Canvas/Ok", 0.1,
                    "test.script:1: object Canvas/List is not shown"},
        FailingCase{"PointOffTheScreen", "tap 900,10\ntap Canvas/Ok", 0.1, "test.script:1: 900,10 is off the screen, at 900,590"}),
    [](const auto& info) { return std::string(info.param.name); });

// The hidden row is created first, so a lookup that stopped at the first match would fail with "is
// not shown". Both rows share a name and record clicks, so the position decides: 600 + 50 and 500
// + 50 for the visible one, while the hidden one would give 50,550.
TEST_F(InputScriptPlayerTest, SameNamedSiblingsGiveTheOneShown) {
    auto* hidden = ImageAt(canvasObject, "Row", {0, 500, 100, 100})->gameObject();
    hidden->AddComponent<Recorder>();
    hidden->SetActive(false);
    ImageAt(canvasObject, "Row", {600, 500, 100, 100})->gameObject()->AddComponent<Recorder>();
    Play("tap Canvas/Row");
    RunFor(0.2);
    ASSERT_EQ(What(), std::vector<std::string>{"Row.click"});
    EXPECT_EQ(events[0].position, (Vec2{650, 550}));
}

TEST_F(InputScriptPlayerTest, WorldObjectsAreAimedAtThroughTheMainCamera) {
    auto* sprite = engine::SceneObject::Create("Sprite");
    sprite->transform().localPosition = {2, 1, 0};
    engine::SceneObject::Create("Far")->transform().localPosition = {20, 0, 0};
    std::string why;
    // ScreenPoint needs no player. The target is a path with an empty point, and a failure returns
    // nothing and puts the reason into why.
    EXPECT_FALSE(InputScriptPlayer::ScreenPoint({"Sprite", {}}, &why));
    EXPECT_EQ(why, "no main camera shows Sprite");

    // 5 units up from the middle to the top edge of 600 pixels: 60 pixels a unit
    auto* camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->SetMainCamera(true);
    Frame();
    // From the middle of the screen at 400,300 the sprite lies 2 * 60 to the right and 1 * 60 up.
    // Far gives 400 + 20 * 60 = 1600, beyond the 800 pixels of width.
    EXPECT_EQ(InputScriptPlayer::ScreenPoint({"Sprite", {}}), (Vec2{520, 360}));
    EXPECT_FALSE(InputScriptPlayer::ScreenPoint({"Far", {}}, &why));
    EXPECT_EQ(why, "Far is off the screen, at 1600,300");
}

}  // namespace
