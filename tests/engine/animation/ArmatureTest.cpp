// Skeletal-animation stand-in: data read and refused, armatures built and posed, playing with repeat
// counts, stopping on frame 0, events, time scale, pooled armatures, and armatures from templates.
#include "engine/animation/Armature.hpp"
#include "engine/animation/ArmatureFactory.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/TemplateLibrary.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiComponentTypes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Armature;
using engine::SkeletonData;

namespace {

// An arm on a body: the arm swings from 0 to 90 degrees in one second and raises "hit" at 0.5 s.
constexpr const char* kSkeleton = R"({"armatures": [{"name": "side",
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "x": 10},
            {"name": "arm", "parent": "body", "x": 5, "y": 0}],
  "slots": [{"name": "body", "bone": "body", "sprite": "part", "width": 20, "height": 10},
            {"name": "arm", "bone": "arm", "sprite": "part"}],
  "animations": [
    {"name": "swing", "duration": 1.0, "playTimes": 2,
     "bones": {"arm": {"rotate": [[0, 0], [1, 90]]}, "body": {"translate": [[0, 0, 0], [1, 0, 10]]}},
     "events": [{"time": 0.5, "name": "hit"}]},
    {"name": "idle", "duration": 2.0}]}]})";

// Tests here run on a manual clock, so animation time passes through the steps Run takes and not
// through real time. They share the skeleton above, parsed afresh for each test.
class ArmatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::SetClock(clock);
        engine::ui::UiComponentTypes::Register();
        // One 8 x 4 sprite stands in for all artwork: the lookup given to Parse ignores the name
        // it is asked for and returns this sprite.
        part = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(8, 4));
        data = SkeletonData::Parse("test", kSkeleton, [this](std::string_view) { return part; });
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use data
        // without checking it.
        ASSERT_TRUE(data);
    }
    // The pool and its size limit are static and outlive a test. Both are put back here, because
    // the pooling test leaves the limit at 0 and later tests would inherit it. The pool is emptied
    // while the runtime still exists.
    void TearDown() override {
        engine::ArmatureFactory::Clear();
        engine::ArmatureFactory::SetMaxPoolSize(engine::ArmatureFactory::DEFAULT_POOL_SIZE);
        engine::Runtime::Shutdown();
        engine::Time::SetClock(nullptr);
    }
    void Run(double seconds, double step = 0.05) {
        // The small slack absorbs rounding: ten steps of 0.05 may add up to slightly less than
        // 0.5, and without it Run(0.5) could take an eleventh frame. The clock moves before the
        // frame, so that frame already sees the new time.
        for (double t = 0; t < seconds - 1e-9; t += step) {
            clock->Advance(step);
            engine::Runtime::RunFrame();
        }
    }
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    std::shared_ptr<engine::Sprite> part;
    std::shared_ptr<SkeletonData> data;
    engine::LogCapture log;
};

TEST_F(ArmatureTest, BadDataIsRefusedWithAReason) {
    std::string manyBones = R"({"armatures": [{"name": "a", "bones": [)";
    for (int i = 0; i < 300; ++i) {
        // Gives {"name": "b0"},{"name": "b1"} and so on up to b299. The names differ and have no
        // parent, so the number of bones is what the refusal has to name.
        manyBones += (i ? "," : "") + std::string(R"({"name": "b)") + std::to_string(i) + "\"}";
    }
    manyBones += "]}]}";
    struct Case {
        const char* name;
        std::string json;
        const char* reason;
    };
    const Case cases[] = {
        {"not JSON", "{armatures", "not JSON"},
        {"no armature", R"({"armatures": []})", "no armatures"},
        {"unknown parent", R"({"armatures": [{"name": "a", "bones": [{"name": "x", "parent": "y"}]}]})",
         "unknown bone \"y\""},
        {"negative duration",
         R"({"armatures": [{"name": "a", "animations": [{"name": "n", "duration": -1}]}]})", "lasts -1 s"},
        {"negative size",
         R"({"armatures": [{"name": "a", "slots": [{"name": "s", "bone": "root", "width": -3}]}]})",
         "negative size"},
        {"key of text", R"({"armatures": [{"name": "a", "animations": [{"name": "n", "duration": 1,
            "bones": {"root": {"rotate": [[0, "x"]]}}}]}]})",
         "finite numbers"},
        {"too many bones", manyBones, "300 bones"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, or a reason logged by an earlier one could satisfy the checks
        // below.
        log.Clear();
        // The case name doubles as the data's label, which the refusal line must quote. No sprite
        // lookup is passed, as none of the cases names a sprite.
        EXPECT_EQ(SkeletonData::Parse(c.name, c.json, nullptr), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(std::string("Skeleton data \"") + c.name + "\" refused")) << c.name;
        EXPECT_TRUE(log.Contains(c.reason)) << c.name;
    }
}

TEST_F(ArmatureTest, PlaysWithARepeatCountPosesAndRaisesEvents) {
    auto* armature = engine::ArmatureFactory::BuildArmature(data, "side", nullptr, 2.0f);
    ASSERT_NE(armature, nullptr);
    std::vector<std::string> events;
    std::vector<std::string> completed;
    armature->onFrameEvent = [&](std::string_view e) { events.emplace_back(e); };
    armature->onComplete = [&](std::string_view a) { completed.emplace_back(a); };
    engine::Runtime::RunFrame();  // started
    // No count is given, so the data's playTimes of 2 applies; the single completion after two
    // passes further down depends on it.
    ASSERT_TRUE(armature->Play("swing"));
    EXPECT_EQ(armature->GetAnimationDuration("swing"), 1.0f);
    // Ten frames of 0.05 s bring the one-second swing to its middle, which is also the time of the
    // "hit" event.
    Run(0.5);
    const auto* state = armature->GetState("swing");
    ASSERT_NE(state, nullptr);
    EXPECT_NEAR(state->currentTime, 0.5f, 1e-3f);
    EXPECT_EQ(events, std::vector<std::string>{"hit"});
    // halfway: the arm is turned 45 degrees and sits on the raised body (5 units out, 5 up from it)
    auto* arm = armature->gameObject()->Find("side/arm");
    ASSERT_NE(arm, nullptr);
    // The rotation keys run from 0 at 0 s to 90 at 1 s, so half a second gives 45.
    EXPECT_NEAR(arm->transform().localRotation, 45.0f, 0.1f);
    // x is the body's 10 plus the arm's 5. y is half of the body's rise from 0 to 10. The position
    // is therefore measured from the armature's own object, not from the body bone, and scale 2
    // does not enter into it because it sits on the parent.
    EXPECT_NEAR(arm->transform().localPosition.x, 15.0f, 1e-3f);
    EXPECT_NEAR(arm->transform().localPosition.y, 5.0f, 1e-3f);
    EXPECT_EQ(arm->parent()->transform().localScale.x, 2.0f) << "built at scale 2";

    // 0.5 s + 1.6 s = 2.1 s, just past the end of the second pass at 2 s. The second "hit" came at
    // 1.5 s, and completion is raised after the last pass, not after each one.
    Run(1.6);
    EXPECT_EQ(events.size(), 2u) << "once per pass, two passes";
    EXPECT_EQ(completed, std::vector<std::string>{"swing"});
    EXPECT_FALSE(armature->animationState()->isPlaying);
    EXPECT_FLOAT_EQ(armature->animationState()->currentTime, 1.0f) << "it holds its last pose";

    // for ever, at twice the speed; then stopped on frame 0
    armature->SetTimeScale(2.0f);
    // A count of 0 repeats without end and overrides the playTimes of 2 in the data.
    armature->Play("swing", 0);
    Run(3.0);
    EXPECT_TRUE(armature->animationState()->isPlaying);
    // 3 s at double speed is 6 s of animation, which makes six passes of the one-second swing.
    EXPECT_EQ(armature->animationState()->currentPlayTimes, 6);
    armature->GotoAndStopByFrame("swing", 0);
    // Half a second of further frames shows that the stop lasts: time stays at 0 and the arm
    // returns to its first key, 0 degrees.
    Run(0.5);
    EXPECT_EQ(armature->animationState()->currentTime, 0.0f);
    EXPECT_FALSE(armature->animationState()->isPlaying);
    EXPECT_NEAR(arm->transform().localRotation, 0.0f, 1e-3f);
    EXPECT_FALSE(armature->Play("missing"));
    // -1 marks an unknown animation, since a real duration cannot be negative: Parse refuses such
    // data.
    EXPECT_EQ(armature->GetAnimationDuration("missing"), -1.0f);
    armature->SetTimeScale(-1.0f);
    EXPECT_EQ(armature->timeScale(), 2.0f) << "a negative time scale is refused";
}

TEST_F(ArmatureTest, ReturnedArmaturesAreReusedUpToThePoolSize) {
    auto* parent = engine::SceneObject::Create("Walker");
    auto* first = engine::ArmatureFactory::BuildArmature(data, "side", parent, 1.0f);
    // Played before it is returned, so that there is an animation state which reuse has to clear.
    first->Play("swing");
    engine::ArmatureFactory::ReturnToPool(first);
    EXPECT_EQ(engine::ArmatureFactory::pooledCount(), 1u);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    auto* again = engine::ArmatureFactory::BuildArmature(data, "side", parent, 1.0f);
    EXPECT_EQ(again, first) << "taken from the pool";
    EXPECT_EQ(again->gameObject()->parent(), parent);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_EQ(again->animationState(), nullptr) << "a reused armature starts afresh";

    // The pool is empty at this point, as its one armature has just been taken out again. With a
    // limit of 0 the next return finds no room.
    engine::ArmatureFactory::SetMaxPoolSize(0);
    // A Ref reads as null once its object is destroyed, so it can be checked afterwards where a
    // raw pointer could not.
    engine::Ref<engine::SceneObject> gone = again->gameObject();
    engine::ArmatureFactory::ReturnToPool(again);
    // The frame leaves room for a destruction that does not finish inside ReturnToPool.
    engine::Runtime::RunFrame();
    EXPECT_EQ(gone.Get(), nullptr) << "with no pool a returned armature is destroyed";
    EXPECT_EQ(engine::ArmatureFactory::BuildArmature(data, "no such", parent), nullptr);
    EXPECT_TRUE(log.Contains("has no armature \"no such\""));
}

TEST_F(ArmatureTest, FromTemplatesAndTheirFailures) {
    auto library = std::make_shared<engine::TemplateLibrary>("test");
    library->AddText("hero", kSkeleton);
    library->AddText("broken", "{\"armatures\": 3}");
    library->AddSprite("part", part);
    // Wraps the component list in a template with a rect and instantiates it. Every call uses the
    // name "T", so a later call relies on its text replacing the earlier one. A null result means
    // that either loading or instantiating failed.
    auto load = [&](const std::string& components) {
        library->AddTemplate("T", R"({"name": "Hero", "rect": {}, "components": [)" + components + "]}");
        auto t = library->LoadTemplate("T");
        return t ? engine::TemplateLoader::Instantiate(*t) : nullptr;
    };
    auto* hero = load(R"({"type": "Skeleton::Armature", "skeleton": "hero", "armatureName": "side",
                          "animationName": "idle", "timeScale": 0.5})");
    ASSERT_NE(hero, nullptr);
    auto* armature = hero->GetComponent<Armature>();
    EXPECT_EQ(armature->animationState()->name, "idle") << "played from the template";
    EXPECT_EQ(armature->timeScale(), 0.5f);
    ASSERT_NE(hero->Find("side/arm"), nullptr);
    EXPECT_NE(hero->Find("side/arm")->GetComponent<engine::ui::Image>(), nullptr)
        << "a UI armature draws images";

    // refused data: the template loads, the armature is empty
    auto* empty = load(R"({"type": "Skeleton::Armature", "skeleton": "broken"})");
    ASSERT_NE(empty, nullptr);
    // The text "broken" exists but does not parse as a skeleton. That costs the armature its data
    // and its children, while the object itself is still made.
    EXPECT_EQ(empty->GetComponent<Armature>()->armatureData(), nullptr);
    EXPECT_TRUE(empty->children().empty());
    EXPECT_TRUE(log.Contains("Skeleton data \"broken\" refused"));

    // a template that fails after the armature's fields leaves no object behind
    const size_t before = engine::SceneManager::GetActiveScene()->roots().size();
    EXPECT_EQ(
        load(
            R"({"type": "Skeleton::Armature", "skeleton": "hero"}, {"type": "UI::Image", "sprite": "none"})"),
        nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->roots().size(), before);
    // Unlike refused data, a skeleton text that the library does not hold fails the whole
    // template.
    EXPECT_EQ(load(R"({"type": "Skeleton::Armature", "skeleton": "missing"})"), nullptr);
    EXPECT_TRUE(log.Contains("no text \"missing\""));
}

}  // namespace
