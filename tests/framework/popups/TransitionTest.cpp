/*
 * Checks the overlay that hides a scene change, and the animator that drives it. A request creates
 * the overlay in the persistent scene and waits until it covers the screen; the scene can then be
 * switched, and SCENE_LOADED makes the overlay uncover and remove itself. Time moves just through
 * Frame or Advance, so the checks can sit before and after each animation's end. The last test
 * runs an animator by itself, without the popup host.
 */
#include "PopupFixture.hpp"

#include "engine/animation/AnimationEventReceiver.hpp"
#include "engine/animation/Animator.hpp"
#include "framework/transition/SceneAnimationContollerScript.hpp"
#include "framework/transition/SceneAnimationScript.hpp"

namespace PopupTests {

// Hidden goes to Cover on the trigger Short; after 0.2 s its end event reports StartAnimation, and
// Covered then loops until the trigger Finish leads to Uncover. Finish is used twice: as that
// trigger and as the event at Uncover's end. Both events sit exactly at the length of their state,
// so they must fire before the state is left or the waiting code would hang.
constexpr const char* kOverlay = R"({
  "name": "Overlay",
  "components": [{"type": "SceneAnimationContollerScript", "animationScript": "#Part"}],
  "children": [{"name": "Part", "components": [
    {"type": "Animator", "controller": {
      "defaultState": "Hidden",
      "states": [{"name": "Hidden"},
                 {"name": "Cover", "length": 0.2, "events": [{"time": 0.2, "function": "StartAnimation"}]},
                 {"name": "Covered", "loop": true, "length": 1},
                 {"name": "Uncover", "length": 0.2, "events": [{"time": 0.2, "function": "Finish"}]}],
      "transitions": [{"from": "Hidden", "to": "Cover", "trigger": "Short"},
                      {"from": "Cover", "to": "Covered", "exitTime": true},
                      {"from": "*", "to": "Uncover", "trigger": "Finish"}]}},
    {"type": "SceneAnimationScript"}]}]
})";

class TransitionTest : public PopupFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, as the lines after it use its library and the popup host.
        PopupFixture::SetUp();
        // The overlay's template names these three types, so they are registered before it is
        // loaded.
        engine::ComponentRegistry::Register<engine::Animator>("Animator");
        engine::ComponentRegistry::Register<SceneAnimationContollerScript>("SceneAnimationContollerScript");
        engine::ComponentRegistry::Register<SceneAnimationScript>("SceneAnimationScript");
        library->AddTemplate("Overlay", kOverlay);
        overlay = library->LoadTemplate("Overlay");
        ASSERT_NE(overlay, nullptr);
        host = PopupParent::Instance();
        Frame();  // the first frame has no duration
    }
    // Wraps the awaited call so that a test can see when it ends. The flag is written after the
    // coroutine resumes, so it must outlive the task.
    engine::Task Show(bool* done) {
        co_await host->ShowSceneAnimation(overlay);
        *done = true;
    }
    size_t Overlays() const {
        size_t count = 0;
        // Searches the roots of the persistent scene alone, which is where an overlay has to be to
        // survive LoadScene.
        for (auto* root : engine::SceneManager::PersistentScene().roots()) {
            count += root->GetComponent<SceneAnimationContollerScript>() != nullptr ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<engine::Template> overlay;
    PopupParent* host = nullptr;
};

// Covering takes 0.2 s: after 0.1 s the request is still waiting, after 0.25 s it has ended.
// Uncovering starts with SCENE_LOADED and takes another 0.2 s, so the overlay is still there after
// 0.1 s and gone after 0.25 s.
TEST_F(TransitionTest, OverlayCoversOutlivesTheSceneAndGoesAfterTheNextSceneIsReady) {
    bool covered = false;
    engine::Tasks::Start(Show(&covered));
    EXPECT_FALSE(covered);
    ASSERT_EQ(Overlays(), 1u);
    // The handle is copied because the host that holds it goes with the old scene. It turns false
    // once the overlay is destroyed, which the last checks rely on.
    auto controller = host->sceneAnimationController;
    ASSERT_TRUE(controller);
    Frame(0.1);
    EXPECT_FALSE(covered);
    Frame(0.15);
    EXPECT_TRUE(covered);
    EXPECT_TRUE(controller->started);

    engine::SceneManager::LoadScene("PopupScene");  // the host goes with its scene, the overlay stays
    Frame(0.05);
    EXPECT_TRUE(controller);
    Messenger<>::Broadcast(POPUP_EVENT::SCENE_LOADED);
    Frame(0.1);
    EXPECT_EQ(Overlays(), 1u) << "still uncovering";
    Frame(0.15);
    // A frame without duration lets the removal take effect without moving the animation on.
    Frame(0.0);
    EXPECT_FALSE(controller);
    EXPECT_EQ(Overlays(), 0u);
}

// The second request returns at once instead of waiting for the first overlay, so its caller
// cannot take its end as a sign that the screen is covered.
TEST_F(TransitionTest, SecondRequestWhileAnOverlayRunsMakesNothingAndEndsAtOnce) {
    bool first = false;
    bool second = false;
    engine::Tasks::Start(Show(&first));
    engine::Tasks::Start(Show(&second));
    EXPECT_TRUE(second);
    EXPECT_FALSE(first);
    EXPECT_EQ(Overlays(), 1u);
    // Takes the first overlay through its whole course, covering and then uncovering, so that the
    // host is free for a new one.
    Frame(0.25);
    Messenger<>::Broadcast(POPUP_EVENT::SCENE_LOADED);
    Frame(0.25);
    Frame(0.0);
    EXPECT_FALSE(host->sceneAnimationController) << "the host forgets a finished overlay";
    bool third = false;
    engine::Tasks::Start(Show(&third));
    EXPECT_EQ(Overlays(), 1u) << "a new switch gets a new overlay";
}

// Records the animation events it receives.
class EventLog : public engine::Component, public engine::AnimationEventReceiver {
public:
    std::vector<std::string> events;
    // The name arrives as a view, so it is copied into a string that stays valid after the call.
    void OnAnimationEvent(std::string_view function) override { events.emplace_back(function); }
};

TEST_F(TransitionTest, AnimatorFollowsTriggersBooleansAndStateEndsAndFiresEventsOnce) {
    auto* object = engine::SceneObject::Create("Animated");
    // The log sits on the same object as the animator, whose events it receives.
    auto* log = object->AddComponent<EventLog>();
    auto* animator = object->AddComponent<engine::Animator>();
    animator->controller = engine::json::Read<engine::AnimatorController>(R"({
      "defaultState": "Idle",
      "states": [{"name": "Idle", "events": [{"time": 0, "function": "AtIdle"}]},
                 {"name": "Run", "length": 0.5, "loop": true, "events": [{"time": 0.25, "function": "Step"}]},
                 {"name": "Jump", "length": 0.3, "events": [{"time": 0.3, "function": "Landed"}]}],
      "transitions": [{"from": "Idle", "to": "Run", "boolName": "moving", "value": true},
                      {"from": "Run", "to": "Idle", "boolName": "moving", "value": false},
                      {"from": "*", "to": "Jump", "trigger": "jump"},
                      {"from": "Jump", "to": "Idle", "exitTime": true}]})");
    animator->Play("Idle");
    animator->Advance(0.1f);
    // An event at time 0 has to fire on entering the state, even though no time has to pass to
    // reach it.
    EXPECT_EQ(log->events, std::vector<std::string>{"AtIdle"});
    animator->SetBool("moving", true);
    animator->Advance(0.3f);
    // Run is then at 0.3 + 0.5 = 0.8 s; with a length of 0.5 it passes its event at 0.25 and again
    // at 0.75, which gives two steps.
    animator->Advance(0.5f);  // wraps once: one more step
    EXPECT_EQ(animator->currentState(), "Run");
    EXPECT_EQ(log->events, (std::vector<std::string>{"AtIdle", "Step", "Step"}));
    animator->SetTrigger("jump");
    // Jump lasts 0.3 s, so after 0.2 s it is still running and Landed has not been reached.
    animator->Advance(0.2f);
    EXPECT_EQ(animator->currentState(), "Jump");
    animator->Advance(0.2f);
    animator->Advance(0.2f);  // at its end: fires once, then leaves
    EXPECT_EQ(std::count(log->events.begin(), log->events.end(), "Landed"), 1);
    // moving was still true during the jump, so Idle would lead straight on to Run. Clearing it
    // lets the animator come to rest in Idle.
    animator->SetBool("moving", false);
    animator->Advance(0.1f);
    EXPECT_EQ(animator->currentState(), "Idle");
    // The transition to Jump starts from any state, so a trigger that stayed set would leave Idle
    // again here. A trigger is used up by the transition it causes, whereas a boolean keeps its
    // value until it is changed.
    animator->Advance(0.1f);
    EXPECT_EQ(animator->currentState(), "Idle") << "a consumed trigger does not fire again";
}

}  // namespace PopupTests
