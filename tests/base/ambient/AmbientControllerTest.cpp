// The ambient animations controller: the addresses the server names, switching kinds on and off with
// their frames and sounds, and the USER BASE_ANIMATIONS_INFO record reaching it through the USER buffer.
#include "AmbientFixture.hpp"
#include "app/BufferRegistry.hpp"
#include "base/base/BaseAnimInfoView.hpp"
#include "base/base/BaseSpriteAnimationsController.hpp"
#include "core/bus/Messenger.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/net/JsonHelper.hpp"
#include "core/net/ServerCommandView.hpp"
#include "core/state/UserBuffer.hpp"
#include "engine/ui/Image.hpp"
#include "framework/sprites/SpriteAnimationComponent.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Info = std::vector<std::pair<BASE_ANIM_TYPE, std::string>>;

// Entries keep their order, and keys are not checked, so a test can pass kinds the scene lacks.
std::shared_ptr<BaseAnimInfoView> Reply(const Info& entries) {
    auto view = std::make_shared<BaseAnimInfoView>();
    for (const auto& [key, value] : entries) {
        view->info.push_back({key, value});
    }
    return view;
}

// A controller over the boat, the chickens (two frame objects) and the three kinds with sounds; the scene
// data may give the boat an address.
class AmbientControllerTest : public AmbientFixture {
protected:
    // The listener is added before a test calls Create, because the controller sends its request
    // while it is being created and a later listener would miss it.
    void SetUp() override {
        AmbientFixture::SetUp();
        AddLoader();
        Messenger<std::string>::AddListener(
            CONNECTION_EVENT::SEND_MESSAGE,
            [this](const std::string& text) {
                // Text that does not parse as a command envelope is left out of the list.
                if (auto envelope = JsonHelper::ToObject<ServerCommandView>(text)) {
                    sent.emplace_back(static_cast<int>(envelope->commandFamily), envelope->command);
                }
            },
            engine::SceneObject::Create("Listeners"));
    }
    // Buffer registrations are static and would outlive the test that calls RegisterAllBuffers, so
    // they are cleared here, before the fixture goes down.
    void TearDown() override {
        UserBuffer::ClearRegistrations();
        AmbientFixture::TearDown();
    }

    // Builds a scene of five kinds and returns its controller. A second call replaces the entries
    // in parents but appends to frames, so after two calls the frame checks would cover both
    // scenes.
    BaseSpriteAnimationsController* Create(const std::string& sceneBoatUrl = "") {
        auto* root = engine::SceneObject::Create("Base");
        const std::map<BASE_ANIM_TYPE, int> frameObjects = {{BASE_ANIM_TYPE::BOAT, 1},
                                                            {BASE_ANIM_TYPE::CHICKEN, 2},
                                                            {BASE_ANIM_TYPE::SCIENCE_UPGRADE, 1},
                                                            {BASE_ANIM_TYPE::ARMY_TRAINING, 1},
                                                            {BASE_ANIM_TYPE::HERO_TRAINING, 1}};
        // The controller is added before its kinds and clips exist. The batch holds back its
        // activation until EndActivationBatch, so that it wakes with animSprites and the sounds
        // already filled in.
        engine::Runtime::BeginActivationBatch();
        auto* controller = root->AddComponent<BaseSpriteAnimationsController>();
        for (const auto& [type, count] : frameObjects) {
            auto* parent = engine::SceneObject::Create("Anim" + std::to_string(int(type)), root);
            // Parents start switched off, so a shown kind is one the controller has switched on.
            parent->SetActive(false);
            for (int i = 0; i < count; ++i) {
                auto* child = engine::SceneObject::Create("Sprite" + std::to_string(i), parent);
                child->AddComponent<engine::ui::Image>()->SetEnabled(false);
                frames[type].push_back(child->AddComponent<SpriteAnimationComponent>());
            }
            engine::SceneObject::Create("Decoration", parent);  // a child without frames is left alone
            parents[type] = parent;
            // The boat alone can get an address from the scene; the other kinds start with an
            // empty one and depend on the reply.
            controller->animSprites.push_back(
                {type, parent, type == BASE_ANIM_TYPE::BOAT ? sceneBoatUrl : std::string()});
        }
        // The clip names are what Played returns, so the sounds in SwitchCase must match them.
        controller->scienceSound = MakeClip("science", 0.2);
        controller->armyTrainingSound = MakeClip("army", 0.2);
        controller->heroTrainingSound = MakeClip("hero", 0.2);
        engine::Runtime::EndActivationBatch();
        return controller;
    }
    // Reads the parent's own flag. The kind must be one that Create made, since the lookup would
    // otherwise add a null parent and follow it.
    bool Shown(BASE_ANIM_TYPE type) { return parents[type]->activeSelf(); }
    std::vector<std::string> Played() const {
        std::vector<std::string> clips;
        for (const auto& sound : silent->played()) {
            clips.push_back(sound.clip);
        }
        return clips;
    }
    // Every frame object of the kind cycles the frames of url's sheet.
    bool Animating(BASE_ANIM_TYPE type, size_t frameCount) {
        // A kind without frame objects would pass this loop unchecked, so ask about kinds from
        // Create alone.
        for (auto* script : frames[type]) {
            if (script->animSpritesList().size() != frameCount || !script->IsAnimating()) {
                return false;
            }
        }
        return true;
    }

    // The (family, command) pairs caught by the listener, in sending order.
    std::vector<std::pair<int, int>> sent;
    std::map<BASE_ANIM_TYPE, engine::SceneObject*> parents;
    std::map<BASE_ANIM_TYPE, std::vector<SpriteAnimationComponent*>> frames;
};

// The first controller claims the static instance, and a second one must neither take it over nor
// clear it when destroyed.
TEST_F(AmbientControllerTest, AsksForTheAddressesWhenCreatedAndALaterControllerStaysInert) {
    auto* first = Create();
    EXPECT_EQ(BaseSpriteAnimationsController::instance, first);
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{1, 1032}})) << "asked at creation, before any frame";
    // The scene's list is used up on waking: its five entries are now in the dictionary, keyed by
    // kind.
    EXPECT_TRUE(first->animSprites.empty());
    EXPECT_EQ(first->animationsDictionary.size(), 5u);

    auto* second = Create();
    EXPECT_EQ(BaseSpriteAnimationsController::instance, first);
    EXPECT_EQ(sent.size(), 1u) << "the second controller sends nothing";
    // The broadcast goes to whoever listens; an empty dictionary in the second controller shows it
    // took in neither the scene's entries nor the reply.
    Messenger<std::shared_ptr<BaseAnimInfoView>>::Broadcast(USER_COMMAND::BASE_ANIMATIONS_INFO,
                                                            Reply({{BASE_ANIM_TYPE::BOAT, Url("boat")}}));
    EXPECT_TRUE(second->animationsDictionary.empty()) << "nor does it listen";

    engine::Object::Destroy(second->gameObject());
    // A frame has to run for the destruction to take effect before the instance is read.
    Frame();
    EXPECT_EQ(BaseSpriteAnimationsController::instance, first);
    engine::Object::Destroy(first->gameObject());
    Frame();
    EXPECT_EQ(BaseSpriteAnimationsController::instance, nullptr);
}

// One reply and the boat address expected after it. The name becomes part of the test's name, so
// it may hold letters, digits and underscores only. Each reply must name the chicken, because the
// test checks its address whatever the case.
struct AddressCase {
    const char* name;
    std::string sceneBoatUrl;
    Info reply;
    std::string boatUrl;  // empty: the boat stays off
};

class AmbientAddressTest : public AmbientControllerTest, public testing::WithParamInterface<AddressCase> {};

// The reply is broadcast instead of handed to InitAnimationsInfo, so the controller's own
// subscription is tested as well.
TEST_P(AmbientAddressTest, TheReplyFillsTheKindsTheSceneHasThenStartsTheBoat) {
    auto* controller = Create(GetParam().sceneBoatUrl);
    Messenger<std::shared_ptr<BaseAnimInfoView>>::Broadcast(USER_COMMAND::BASE_ANIMATIONS_INFO,
                                                            Reply(GetParam().reply));
    EXPECT_EQ(controller->animationsDictionary.at(BASE_ANIM_TYPE::BOAT).url, GetParam().boatUrl);
    EXPECT_EQ(controller->animationsDictionary.at(BASE_ANIM_TYPE::CHICKEN).url, Url("chicken"));
    EXPECT_EQ(controller->animationsDictionary.count(BASE_ANIM_TYPE::WALL_UNITS_BACK), 0u)
        << "a kind the scene does not have is skipped";
    EXPECT_FALSE(Shown(BASE_ANIM_TYPE::CHICKEN)) << "only the boat starts by itself";
    // With no address from scene or reply there are no frames to wait for, so the case ends here.
    if (GetParam().boatUrl.empty()) {
        EXPECT_FALSE(Shown(BASE_ANIM_TYPE::BOAT));
        return;
    }
    EXPECT_TRUE(Shown(BASE_ANIM_TYPE::BOAT));
    // The parent is shown at once, but the sheet may take some frames to arrive from the loader.
    // The boat's sheet has 4 frames.
    EXPECT_TRUE(FramesUntil([&] { return Animating(BASE_ANIM_TYPE::BOAT, 4); }));
    EXPECT_TRUE(Played().empty()) << "the boat is silent";
}

// The first reply also names WALL_UNITS_BACK and the number 42, neither of which Create gives an
// object, and both must be passed over. The second leaves the boat out, and that must not wipe the
// address set by the scene.
INSTANTIATE_TEST_SUITE_P(Cases, AmbientAddressTest,
                         testing::Values(AddressCase{"ReplyNamesTheBoat",
                                                     "",
                                                     {{BASE_ANIM_TYPE::BOAT, AnimUrl("boat")},
                                                      {BASE_ANIM_TYPE::CHICKEN, AnimUrl("chicken")},
                                                      {BASE_ANIM_TYPE::WALL_UNITS_BACK, AnimUrl("chicken")},
                                                      {static_cast<BASE_ANIM_TYPE>(42), AnimUrl("chicken")}},
                                                     AnimUrl("boat")},
                                         AddressCase{"ReplyWithoutTheBoatKeepsTheScenesAddress",
                                                     AnimUrl("boat"),
                                                     {{BASE_ANIM_TYPE::CHICKEN, AnimUrl("chicken")}},
                                                     AnimUrl("boat")},
                                         AddressCase{"NoAddressAnywhereLeavesTheBoatOff",
                                                     "",
                                                     {{BASE_ANIM_TYPE::CHICKEN, AnimUrl("chicken")}},
                                                     ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// A kind and the name of the clip that Create assigned to it.
struct SwitchCase {
    BASE_ANIM_TYPE type;
    const char* sound;  // nullptr: silent
};

class AmbientSwitchTest : public AmbientControllerTest, public testing::WithParamInterface<SwitchCase> {};

// Takes one kind through its whole life: on without an address, given one, on, off, on again, and
// on while already running.
TEST_P(AmbientSwitchTest, SwitchingOnShowsTheFramesAndPlaysTheKindsSound) {
    auto* controller = Create();
    const auto type = GetParam().type;
    controller->EnableAnimations(type);
    EXPECT_FALSE(Shown(type)) << "without an address nothing shows";
    EXPECT_TRUE(Played().empty()) << "and nothing sounds";

    // Each kind borrows the chicken sheet, which is why 2 frames are expected below whatever the
    // kind.
    controller->InitAnimationsInfo(Reply({{type, Url("chicken")}}));
    EXPECT_FALSE(Shown(type)) << "an address alone switches nothing on";
    controller->EnableAnimations(type);
    EXPECT_TRUE(Shown(type));
    ASSERT_TRUE(FramesUntil([&] { return Animating(type, 2); }));
    // Exact equality also rules out a second sound: the attempt without an address and the wait
    // for frames must add none.
    EXPECT_EQ(Played(),
              GetParam().sound ? std::vector<std::string>{GetParam().sound} : std::vector<std::string>{});

    controller->DisableAnimations(type);
    EXPECT_FALSE(Shown(type));
    EXPECT_FALSE(frames[type].front()->IsAnimating());
    controller->EnableAnimations(type);
    // No frame is run before this check, so the set must come straight from memory and not from a
    // new load.
    EXPECT_TRUE(Animating(type, 2)) << "switched on again, the cached frames cycle at once";

    // a cell switching a running animation on once more leaves every cycle where it is
    std::vector<int> frameShown;
    // The chicken has two frame objects, so each one's position is kept separately.
    for (auto* script : frames[type]) {
        frameShown.push_back(script->currentId());
    }
    // No time passes between the two readings, so a changed id could only come from this call
    // restarting the cycle.
    controller->EnableAnimations(type);
    for (size_t i = 0; i < frames[type].size(); ++i) {
        EXPECT_EQ(frames[type][i]->currentId(), frameShown[i]);
        EXPECT_TRUE(frames[type][i]->IsAnimating());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, AmbientSwitchTest,
                         testing::Values(SwitchCase{BASE_ANIM_TYPE::CHICKEN, nullptr},
                                         SwitchCase{BASE_ANIM_TYPE::SCIENCE_UPGRADE, "science"},
                                         SwitchCase{BASE_ANIM_TYPE::ARMY_TRAINING, "army"},
                                         SwitchCase{BASE_ANIM_TYPE::HERO_TRAINING, "hero"}));

// Covers a kind with no scene entry, the UNKNOWN kind and a null view: each call must return
// without switching anything on.
TEST_F(AmbientControllerTest, KindsTheSceneLacksAndEmptyRepliesAreHarmless) {
    auto* controller = Create();
    // The capture has to exist before the call with the null view, or its log line would be
    // missed.
    engine::LogCapture log;
    controller->EnableAnimations(BASE_ANIM_TYPE::WALL_UNITS_FRONT);
    controller->DisableAnimations(BASE_ANIM_TYPE::UNKNOWN);
    controller->InitAnimationsInfo(nullptr);
    EXPECT_TRUE(log.Contains("Null view!"));
    EXPECT_FALSE(Shown(BASE_ANIM_TYPE::BOAT));
}

// Runs the whole path: the buffer parses the JSON, broadcasts the view, and the controller stores
// the addresses and starts the boat. The buffers must be registered before the command is
// executed.
TEST_F(AmbientControllerTest, TheServersRecordReachesTheControllerThroughTheUserBuffer) {
    RegisterAllBuffers();
    auto* controller = Create();
    UserBuffer buffer;
    // The record carries kinds as numbers: key 0 has to arrive as the boat and key 1 as the
    // chicken for the checks below to hold.
    buffer.ExecuteCommand(1032, R"({"info":[{"key":0,"value":")" + Url("boat") + R"("},{"key":1,"value":")" +
                                    Url("chicken") + R"("}]})");
    EXPECT_EQ(controller->animationsDictionary.at(BASE_ANIM_TYPE::CHICKEN).url, Url("chicken"));
    EXPECT_TRUE(Shown(BASE_ANIM_TYPE::BOAT));
}

}  // namespace
