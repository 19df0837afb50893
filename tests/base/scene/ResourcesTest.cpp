// Mining sites, the resource counters and the reply to a collection.
#include "base/base/BaseBuildingCellScript.hpp"
#include "base/base/BaseComponentTypes.hpp"
#include "base/base/BaseMiningAnimationScript.hpp"
#include "base/base/BaseScript.hpp"
#include "base/base/BuildingCommand.hpp"
#include "base/base/CollectResourcesAnimationScript.hpp"
#include "base/base/ResourcesGroupCanvasAnimationScript.hpp"
#include "base/base/ResourcesGroupCanvasScript.hpp"
#include "core/bus/Messenger.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/net/JsonHelper.hpp"
#include "core/net/ServerCommandView.hpp"
#include "core/state/UserCommand.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/Localization.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/TemplateLibrary.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/sprites/SpriteComponentTypes.hpp"
#include "framework/text/TextComponentTypes.hpp"
#include "framework/text/TextWrapper.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "tests/base/BaseTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The numbers go in unchecked. A max of -1 marks a stuff without a capacity: the ore built that
// way below is shown as "7", while wood with a max of 50000 gets the "/50K" part.
StuffView Resource(const std::string& sub, std::int64_t value, std::int64_t max) {
    StuffView stuff;
    stuff.stuffType = STUFF_TYPE::RESOURCES;
    stuff.subType = sub;
    stuff.value = value;
    stuff.max = max;
    return stuff;
}

// A manual clock drives time, the log capture keeps what is logged, and commands records what the
// components send. Tests push views in through Messenger and read the outcome from labels, object
// states and recorded commands. Adding a component can itself send a request, so a test clears
// commands.all before the step it measures, unless that first request is what it checks.
class ResourcesTest : public testing::Test {
protected:
    // The manual clock is installed before a test body builds its scene, so fades and flights
    // advance only when the test moves time. The one localized text is the message that the
    // refusal test expects in the label.
    void SetUp() override {
        engine::Time::SetClock(clock);
        engine::Localization::Instance().LoadFromText(
            R"({"EN": {"BASE_CANT_COLLECT_RESOURCES": "Nothing to collect yet"}})");
    }
    // The runtime is shut down while the clock is still installed, and the clock is taken away
    // after that. Both are shared by the whole process, so leaving either would carry over into
    // the next test.
    void TearDown() override {
        engine::Runtime::Shutdown();
        engine::Time::SetClock(nullptr);
    }
    // A counter object: a label with its text component.
    std::pair<engine::ui::Label*, TextWrapper*> Counter(engine::SceneObject* parent,
                                                        const std::string& name) {
        // The object hangs under the given parent and the caller gets plain pointers, valid only
        // while that object lives. Tests hand the wrapper to the counters script but check the
        // label, so they see what really arrived on screen.
        auto* object = engine::SceneObject::Create(name, parent);
        auto* label = object->AddComponent<engine::ui::Label>();
        return {label, object->AddComponent<TextWrapper>()};
    }
    void RunSeconds(double seconds) { basetest::RunSeconds(*clock, seconds); }

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::SceneObject* listeners = engine::SceneObject::Create("Listeners");
    engine::LogCapture log;
    // Takes listeners in its initializer, so it must stay declared after it: members are built in
    // declaration order, and the other way round it would receive a pointer not yet set.
    basetest::SentCommands commands{listeners};
};

// Both flags change between the two cases. With canCollect true and full false, the sign and the
// workers show; with the values swapped, both are hidden. The sign follows canCollect, the workers
// the opposite of full.
TEST_F(ResourcesTest, MiningSiteShowsItsSignsAndCollectsWithoutTheClickSound) {
    struct Case {
        bool canCollect, full;
    };
    for (const auto& c : {Case{true, false}, Case{false, true}}) {
        auto* site = engine::SceneObject::Create("Site");
        auto* sign = engine::SceneObject::Create("Collect", site);
        auto* workers = engine::SceneObject::Create("Workers", site);
        auto* button = sign->AddComponent<SingleActionButton>();
        auto* miner = site->AddComponent<Base::BaseMiningAnimationScript>();
        miner->collectResources = button;
        miner->collectGO = sign;
        miner->armatureGO = workers;
        // The button and the two objects are assigned first because this call sets their state and
        // the button's action. The 7 is the value that returns as the payload of command 2005.
        miner->InitItems(7, c.canCollect, c.full);
        EXPECT_EQ(sign->activeSelf(), c.canCollect);
        EXPECT_EQ(workers->activeSelf(), !c.full);
        EXPECT_FALSE(button->withSound);
        commands.all.clear();
        // In the second case the sign is hidden, yet its action still sends when invoked directly,
        // so hiding the sign does not switch the action off.
        button->InvokeAction();
        EXPECT_EQ(commands.Payloads(), (std::vector<std::pair<int, std::string>>{{2005, "7"}}));
    }
}

TEST_F(ResourcesTest, CountersShowTheInventoryAndCountUp) {
    auto* group = engine::SceneObject::Create("Resources");
    auto [woodLabel, woodText] = Counter(group, "Wood");
    auto [oreLabel, oreText] = Counter(group, "Ore");
    // The counter entries are added inside the batch, so the script has both by the time the batch
    // ends, and one inventory request is expected afterwards.
    engine::Runtime::BeginActivationBatch();
    auto* counters = group->AddComponent<ResourcesGroupCanvasScript>();
    counters->resourcesInfo.push_back({STUFF_TYPE::RESOURCES, "WOOD", nullptr, woodText, nullptr, nullptr});
    counters->resourcesInfo.push_back({STUFF_TYPE::RESOURCES, "ORE", nullptr, oreText, nullptr, nullptr});
    engine::Runtime::EndActivationBatch();
    EXPECT_EQ(commands.Payloads(), (std::vector<std::pair<int, std::string>>{{1014, ""}}))
        << "the inventory is asked for";

    auto kit = std::make_shared<StuffKitView>();
    // Four entries hold three different stuffs. WOOD comes twice, and 12300 replaces 10 instead of
    // being added to it; STONE has no counter but still takes a place in currentView.
    kit->stuffs = {Resource("WOOD", 10, 50000), Resource("ORE", 7, -1), Resource("WOOD", 12300, 50000),
                   Resource("STONE", 3, 10)};
    Messenger<std::shared_ptr<StuffKitView>>::Broadcast(USER_COMMAND::GET_USER_STUFF, kit);
    EXPECT_EQ(woodLabel->text(), "12.3K/50K") << "a later entry of the same stuff wins";
    EXPECT_EQ(oreLabel->text(), "7") << "no capacity: the owned amount alone";
    EXPECT_EQ(counters->currentView.size(), 3u) << "stuffs without a counter are kept too";

    // a collection of 1,005 counts up by a tenth per arrival
    for (int i = 0; i < 10; ++i) {
        // Integer division makes each step 100, so ten steps add 1000 and not 1005: 12300 becomes
        // 13300. The missing 5 is never made up by the steps.
        counters->AddWood(1005 / 10);
    }
    EXPECT_EQ(woodLabel->text(), "13.3K/50K");
    EXPECT_EQ(counters->resources.at(ResourcesGroupCanvasScript::WOOD_KEY).currentValue, 13300);

    // A null view is logged and otherwise ignored, so the counters keep their last numbers instead
    // of dropping to zero.
    Messenger<std::shared_ptr<StuffKitView>>::Broadcast(USER_COMMAND::GET_USER_STUFF, nullptr);
    EXPECT_TRUE(log.Contains("Null view!"));
    EXPECT_EQ(woodLabel->text(), "13.3K/50K");
}

TEST_F(ResourcesTest, CounterButtonsAskForTheShopOnTheirTab) {
    auto* group = engine::SceneObject::Create("Resources");
    auto [woodLabel, woodText] = Counter(group, "Wood");
    auto [goldLabel, goldText] = Counter(group, "Gold");
    auto* woodButton = woodLabel->gameObject()->AddComponent<SingleActionButton>();
    auto* goldButton = goldLabel->gameObject()->AddComponent<SingleActionButton>();
    engine::Runtime::BeginActivationBatch();
    auto* counters = group->AddComponent<ResourcesGroupCanvasScript>();
    // The last value of each entry is the shop tab, 2 for wood and 1 for gold, and it comes back
    // as the payload of command 6000. The two zeros before it are only there to reach that
    // position.
    counters->resourcesInfo.push_back(
        {STUFF_TYPE::RESOURCES, "WOOD", nullptr, woodText, woodButton, nullptr, 0, 0, 2});
    counters->resourcesInfo.push_back(
        {STUFF_TYPE::GOLD, "", nullptr, goldText, goldButton, nullptr, 0, 0, 1});
    engine::Runtime::EndActivationBatch();
    auto kit = std::make_shared<StuffKitView>();
    StuffView gold;
    gold.stuffType = STUFF_TYPE::GOLD;
    gold.value = 1250;
    gold.max = -1;
    kit->stuffs = {Resource("WOOD", 10, 50000), gold};
    Messenger<std::shared_ptr<StuffKitView>>::Broadcast(USER_COMMAND::GET_USER_STUFF, kit);
    // Drops the inventory request sent on activation, so that only the two shop requests remain,
    // in the order of the taps.
    commands.all.clear();
    woodButton->InvokeAction();
    goldButton->InvokeAction();
    EXPECT_EQ(commands.Payloads(), (std::vector<std::pair<int, std::string>>{{6000, "2"}, {6000, "1"}}))
        << "GET_SHOP with each counter's tab";
    EXPECT_TRUE(woodButton->withSound) << "with the click sound";
}

// Adds a small base scene to the shared fixture: one building cell, one ore counter with an icon,
// an effect runner and a message label, tied together by BaseScript. A reply sent with Reply
// either starts an effect under the runner, whose arrivals raise the ore counter, or shows the
// refusal message.
class CollectReplyTest : public ResourcesTest {
protected:
    void SetUp() override {
        ResourcesTest::SetUp();
        engine::ui::UiComponentTypes::Register();
        TextComponentTypes::Register();
        SpriteComponentTypes::Register();
        BaseComponentTypes::Register();
        auto library = std::make_shared<engine::TemplateLibrary>("startup");
        library->AddTemplate("CollectResourcesEffect", basetest::ReadTemplate("CollectResourcesEffect"));
        library->AddSprite("particle_dot",
                           engine::Sprite::FromTexture(std::make_shared<engine::Texture>(4, 4)));
        auto* root = engine::SceneObject::Create("Base");
        // Has to be the first child of root, because the controller is given root as its cells'
        // parent and looks for the cell under child 0. An object created before it would shift
        // that index.
        auto* cells = engine::SceneObject::Create("Cells", root);
        cells->AddComponent<Base::BaseBuildingCellScript>();
        auto* group = engine::SceneObject::Create("Resources", root);
        auto [label, text] = Counter(group, "Ore");
        // the counter's icon, up and to the right of the cell: the particles' target
        auto* icon = engine::SceneObject::Create("Icon", label->gameObject());
        icon->AddComponent<engine::ui::Image>();
        auto* iconScript = icon->AddComponent<ComponentSpriteScript>();
        icon->transform().localPosition = {400.0f, 300.0f, 0.0f};
        auto* effects = engine::SceneObject::Create("CollectEffects", root);
        auto* info = engine::SceneObject::Create("Info", root);
        message = info->AddComponent<engine::ui::Label>();
        // The runner, the counters and the controller refer to each other's objects, so all
        // references are filled in before the batch ends.
        engine::Runtime::BeginActivationBatch();
        runner = effects->AddComponent<ResourcesGroupCanvasAnimationScript>();
        runner->resPrefab = library->LoadTemplate("CollectResourcesEffect");
        runner->mainAnimTr = effects;
        counters = group->AddComponent<ResourcesGroupCanvasScript>();
        counters->resourcesInfo.push_back({STUFF_TYPE::RESOURCES, "ORE", nullptr, text, nullptr, iconScript});
        counters->animationScript = runner;
        controller = root->AddComponent<Base::BaseScript>();
        controller->buildingCellsParent = root;  // its child 0 holds the one cell
        controller->resourcesGroupCanvas = group;
        controller->midInfoText = message;
        engine::Runtime::EndActivationBatch();
        // One frame passes and its commands are dropped, so a test starts with an empty list and
        // does not mistake the opening requests for an answer to its reply.
        engine::Runtime::RunFrame();
        commands.all.clear();
    }
    // Sends the view on the same message the controller listens to. The defaults describe the
    // plain case: the only existing cell, 0, and an amount of 1005, which gives steps of 100.
    void Reply(bool result, RES_TYPE type, std::int32_t cellId = 0, std::int64_t amount = 1005) {
        auto view = std::make_shared<UI::CollectResourcesResultView>();
        view->result = result;
        view->resType = type;
        view->amount = amount;
        view->cellId = cellId;
        Messenger<std::shared_ptr<UI::CollectResourcesResultView>>::Broadcast(
            BUILDING_COMMAND::COLLECT_RESOURCES, view);
    }

    // Reads the stored count, because the label shortens thousands and would hide the exact size
    // of a step.
    std::int64_t Ore() const {
        return counters->resources.at(ResourcesGroupCanvasScript::ORE_KEY).currentValue;
    }

    Base::BaseScript* controller = nullptr;
    ResourcesGroupCanvasScript* counters = nullptr;
    ResourcesGroupCanvasAnimationScript* runner = nullptr;
    engine::ui::Label* message = nullptr;
};

TEST_F(CollectReplyTest, AcceptedCollectionFliesToTheCounterWhichCountsUpInTenths) {
    struct Case {
        std::int64_t amount;
        std::int64_t step;
    };
    // The step is a tenth of the amount in whole numbers: 1005 gives 100, while 5 gives 0, so a
    // tiny collection flies without moving the counter.
    for (const auto& c : {Case{1005, 100}, Case{5, 0}}) {
        auto kit = std::make_shared<StuffKitView>();
        kit->stuffs = {Resource("ORE", 8450, 50000)};
        // Puts the ore back to 8450 for each case; otherwise the second would start from what the
        // first had added and break its upper bound.
        Messenger<std::shared_ptr<StuffKitView>>::Broadcast(USER_COMMAND::GET_USER_STUFF, kit);
        Reply(true, RES_TYPE::ORE, 0, c.amount);
        ASSERT_EQ(runner->gameObject()->children().size(), 1u) << "one effect object";
        auto* effect =
            runner->gameObject()->children()[0]->GetComponent<UI::CollectResourcesAnimationScript>();
        ASSERT_NE(effect, nullptr);

        int mostParticles = 0;
        std::int64_t last = Ore();
        // Runs at most 600 frames, ten seconds of manual time, and stops as soon as the inventory
        // request appears. An effect that never finishes thus ends in failed checks and not in an
        // endless loop.
        for (int frame = 0; frame < 600 && commands.all.empty(); ++frame) {
            RunSeconds(1.0 / 60.0);
            // Checked before effect is touched, since the pointer must not be used once the effect
            // object has gone.
            if (runner->gameObject()->children().empty()) {
                break;
            }
            mostParticles = std::max(mostParticles, effect->GetParticlesAmount());
            if (Ore() != last) {
                EXPECT_EQ(Ore() - last, c.step) << "one step per frame in which particles arrived";
                last = Ore();
            }
        }
        EXPECT_EQ(mostParticles, ResourcesGroupCanvasAnimationScript::EMIT_COUNT);
        // Particles landing in the same frame share one step, so the total depends on the frames:
        // from 100 to 1000 for an amount of 1005. For an amount of 5 both bounds are 0 and the
        // count must stay at 8450.
        EXPECT_GE(Ore() - 8450, c.step) << "at least one arrival counted";
        EXPECT_LE(Ore() - 8450, 10 * c.step);
        EXPECT_EQ(commands.Payloads(), (std::vector<std::pair<int, std::string>>{{1014, ""}}))
            << "the inventory is asked once the last particle arrived";
        engine::Runtime::RunFrame();
        EXPECT_TRUE(runner->gameObject()->children().empty()) << "the effect removed itself";
        // The frame loop runs only while this list is empty, so a leftover request would end the
        // next case before its first frame.
        commands.all.clear();
    }
    Reply(true, RES_TYPE::GOLD_COINS);
    RunSeconds(3.0);
    EXPECT_TRUE(commands.all.empty()) << "no counter: no effect, no refresh";
    EXPECT_TRUE(runner->gameObject()->children().empty());
    Reply(true, RES_TYPE::ORE, 9);
    EXPECT_TRUE(log.Contains("Can`t get cell script: 9"));
    EXPECT_TRUE(runner->gameObject()->children().empty());
}

// The message fades in, holds and fades out within 2.5 seconds. The checks fall at 0.25, 0.75,
// 2.35 and 2.65 seconds after the first refusal.
TEST_F(CollectReplyTest, RefusalShowsTheMessageOnceForTwoAndAHalfSeconds) {
    Reply(false, RES_TYPE::ORE);
    EXPECT_EQ(message->text(), "Nothing to collect yet");
    RunSeconds(0.25);
    EXPECT_NEAR(message->color().a, 0.5f, 0.05f);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(message->color().a, 1.0f);
    // Emptying the label tells an ignored refusal from a repeated one: both would leave the same
    // message, but only a repeated one would write it again. The fade keeps running meanwhile.
    message->SetText("");
    Reply(false, RES_TYPE::ORE);
    EXPECT_EQ(message->text(), "") << "a second refusal while the first shows shows nothing";
    RunSeconds(1.6);
    EXPECT_LT(message->color().a, 1.0f);
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(message->color().a, 0.0f);
    Reply(false, RES_TYPE::ORE);
    EXPECT_EQ(message->text(), "Nothing to collect yet") << "after it ended a refusal shows again";
}

}  // namespace
