// The world scene with the startup bundle's "WorldMap": how each status draws and what a tap on it does,
// the settle reply, the level-up resettlement, the portal notice, and a chain longer than the scene.
#include "core/bus/Messenger.hpp"
#include "core/records/WorldCommand.hpp"
#include "engine/animation/Armature.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/Localization.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/TemplateLibrary.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "engine/world2d/SpriteRenderer.hpp"
#include "framework/camera/CameraComponentTypes.hpp"
#include "framework/camera/WorldClickable.hpp"
#include "framework/popups/PopupEvent.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/sprites/SpriteComponentTypes.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/text/TextComponentTypes.hpp"
#include "framework/tutorial/TutorialComponentTypes.hpp"
#include "framework/widgets/WidgetComponentTypes.hpp"
#include "tests/base/BaseTestSupport.hpp"
#include "world/world/WorldFlagAnimationScript.hpp"
#include "world/world/WorldMapComponentTypes.hpp"
#include "world/world/WorldProvinceInfoView.hpp"
#include "world/world/WorldProvinceScript.hpp"
#include "world/world/WorldSceneScript.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using World::WORLD_PROVINCE_STATUS;
using World::WorldProvinceView;
using World::WorldView;
using S = WORLD_PROVINCE_STATUS;

// As the extension is added here, callers pass the bare name. An unreadable file yields an empty
// string without an error.
std::string ReadAsset(const std::string& folder, const std::string& name) {
    std::ifstream file(std::filesystem::path(CLIENT_SOURCE_DIR) / "assets" / "startup" / folder / (name + ".json"));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Builds a chain whose values follow from the index, so expectations can be worked out: index 4
// has id 104, the name "Province 4" and town hall level 5 + 4 = 9.
WorldView Chain(std::vector<S> statuses) {
    WorldView view;
    for (size_t i = 0; i < statuses.size(); ++i) {
        WorldProvinceView province;
        province.provinceId = 100 + static_cast<std::int32_t>(i);
        province.provinceName = "Province " + std::to_string(i);
        province.requieredTownHallLevel = 5 + static_cast<std::int32_t>(i);
        province.provinceStatus = statuses[i];
        view.provinces.push_back(province);
    }
    return view;
}

// Runs the real "WorldMap" template with placeholder art. Popups are recorded instead of shown,
// and sent commands are collected, so a test can drive a tap and read its effect.
class WorldSceneTest : public testing::Test {
protected:
    void SetUp() override {
        engine::ui::UiComponentTypes::Register();
        TextComponentTypes::Register();
        WidgetComponentTypes::Register();
        SpriteComponentTypes::Register();
        CameraComponentTypes::Register();
        WorldMapComponentTypes::Register();
        TutorialComponentTypes::Register();  // the main tutorial marks a province
        engine::Time::SetClock(clock);
        engine::Localization::Instance().LoadFromText(
            R"({"EN": {"WORLD_PROVINCE_PASSED": "Already passed"}})");
        managers->AddComponent<QueueCoroutineManager>();
        // Takes the place of a popup queue: views are kept in the order they were broadcast, and
        // nothing opens.
        Messenger<std::shared_ptr<PopupView>>::AddListener(
            POPUP_EVENT::ADD_POPUP_TO_QUEUE, [this](const std::shared_ptr<PopupView>& view) { popups.push_back(view); },
            managers);
        // Counts the broadcasts instead of setting a flag, so that a second ready signal would be
        // noticed.
        Messenger<>::AddListener(POPUP_EVENT::SCENE_LOADED, [this] { ++ready; }, managers);
        library = std::make_shared<engine::TemplateLibrary>("startup");
        library->AddTemplate("WorldMap", basetest::ReadTemplate("WorldMap"));
        library->AddText("world_flags", ReadAsset("skeletons", "world_flags"));
        for (const char* name : {"world_province", "world_lock", "world_flag_pole", "world_flag_cloth"}) {
            // The textures are blank squares; the tests do not look at the pictures.
            library->AddSprite(name, engine::Sprite::FromTexture(std::make_shared<engine::Texture>(8, 8, name)));
        }
        for (const char* name : {"world_passed", "world_active", "world_not_available"}) {
            // The name is what MaterialOf reads back, so it must equal the names in the
            // expectations.
            library->AddMaterial(name, std::make_shared<engine::Material>(name));
        }
    }
    void TearDown() override {
        engine::Runtime::Shutdown();
        engine::Time::SetClock(nullptr);
        engine::Localization::Instance().Reset();
    }
    // Has to run before the helpers that read the scene, which is null until then. The one step
    // lets the new scene start and send its first request. EXPECT is used because ASSERT cannot
    // appear in a function that returns a value.
    World::WorldSceneScript* Open() {
        auto prefab = library->LoadTemplate("WorldMap");
        auto* map = engine::TemplateLoader::Instantiate(*prefab, nullptr);
        EXPECT_NE(map, nullptr);
        scene = map->GetComponent<World::WorldSceneScript>();
        Step();
        return scene;
    }
    // Skips the JSON and broadcasts a fresh copy, so a test may send the same view twice without
    // sharing state between the two.
    void Receive(const WorldView& view) {
        Messenger<std::shared_ptr<WorldView>>::Broadcast(WORLD_COMMAND::GET_WORLD, std::make_shared<WorldView>(view));
    }
    void Step() {
        clock->Advance(1.0 / 60.0);
        engine::Runtime::RunFrame();
    }
    void RunSeconds(double seconds) { basetest::RunSeconds(*clock, seconds); }
    World::WorldProvinceScript* Province(int index) const { return scene->provinces.at(index).Get(); }
    engine::SpriteRenderer* Sprite(int index) const {
        return Province(index)->gameObject()->GetComponent<engine::SpriteRenderer>();
    }
    // Gives an empty string for a province without a material, so a missing one fails the
    // comparison with a readable message.
    std::string MaterialOf(int index) const {
        const auto& material = Sprite(index)->material();
        return material ? material->name() : "";
    }
    engine::Color ColorOf(int index) const { return Sprite(index)->color(); }
    WorldClickable* Tap(int index) const { return Province(index)->clickable.Get(); }
    // Both the flag object and the named part must be active, because a part can be switched on
    // while the whole flag is hidden.
    bool Flag(int index, const char* part) const {
        auto* flag = Province(index)->flagAnimScript.Get();
        return flag->gameObject()->activeSelf() && flag->gameObject()->Find(part)->activeSelf();
    }

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::LogCapture log;
    engine::SceneObject* managers = engine::SceneObject::Create("Managers");
    // Members are built in the order they are declared, so managers must stay above this line.
    basetest::SentCommands sent{managers};
    std::shared_ptr<engine::TemplateLibrary> library;
    World::WorldSceneScript* scene = nullptr;
    std::vector<std::shared_ptr<PopupView>> popups;
    int ready = 0;
};

TEST_F(WorldSceneTest, EachStatusDrawsAndAnswersItsTap) {
    Open();
    // The scene asks for the world by itself on opening; no test code sends this request.
    const auto asked = sent.Take();
    EXPECT_NE(std::find(asked.begin(), asked.end(), std::make_pair(7, static_cast<int>(WORLD_COMMAND::GET_WORLD))),
              asked.end());
    // One entry for each of the six provinces in the scene. Index 1 repeats PASSED and is left out
    // of the table below; it serves for the name check.
    Receive(Chain({S::PASSED, S::PASSED, S::ACTIVE, S::AVAILABLE, S::NOT_AVAILABLE, S::UNKNOWN}));
    struct Case {
        int index;
        const char* material;
        engine::Color color;
        bool taps;
        const char* flagPart;  // shown part of the flag, none: no flag
    };
    // The expected colours are read from the scene, so retuning them in the template does not
    // break the test. ACTIVE and AVAILABLE look the same apart from the flag.
    const Case cases[] = {
        {0, "world_passed", scene->passedColor, true, "Passed"},
        {2, "world_active", scene->activeColor, true, "Active"},
        {3, "world_active", scene->activeColor, true, nullptr},
        {4, "world_not_available", scene->unavailableColor, true, "Lock"},
        {5, "world_not_available", scene->unknownColor, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(MaterialOf(c.index), c.material);
        EXPECT_EQ(ColorOf(c.index).r, c.color.r);
        // Even an unavailable province takes taps, since its tap opens the notice; UNKNOWN alone
        // is blocked.
        EXPECT_EQ(Tap(c.index)->blockClick, !c.taps);
        auto* flag = Province(c.index)->flagAnimScript.Get();
        EXPECT_EQ(flag->gameObject()->activeSelf(), c.flagPart != nullptr);
        if (c.flagPart != nullptr) {
            EXPECT_TRUE(flag->gameObject()->Find(c.flagPart)->activeSelf());
        }
    }
    EXPECT_EQ(Sprite(2)->sortingOrder(), 1) << "the player's province above the others";
    EXPECT_EQ(Province(1)->provinceNameText.Get()->text(), "Province 1");
    EXPECT_EQ(Tap(3)->pressedColor.r, WorldClickable::DEFAULT_PRESSED.r);

    Tap(0)->InvokeClickAction();
    EXPECT_EQ(scene->infoText.Get()->text(), "Already passed");
    // The hint clears itself, and 0.55 seconds is enough for that.
    RunSeconds(0.55);
    EXPECT_EQ(scene->infoText.Get()->text(), "");
    Tap(3)->InvokeClickAction();
    ASSERT_FALSE(sent.all.empty());
    EXPECT_EQ(sent.all.back().command, static_cast<int>(WORLD_COMMAND::SETTLE));
    // The settle command carries the province id, 100 + 3, and not the chain index.
    EXPECT_EQ(sent.all.back().data, "103");
    Tap(4)->InvokeClickAction();
    ASSERT_EQ(popups.size(), 1u);
    auto notice = std::dynamic_pointer_cast<World::WorldProvinceInfoView>(popups[0]);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->provinceName, "Province 4");
    EXPECT_EQ(notice->requiredTownHallLevel, 9);
    EXPECT_FALSE(notice->portalReSettle);
    // Checked before the last tap, because the log keeps its lines: the passed, available and
    // unavailable taps must not have switched the scene.
    EXPECT_FALSE(log.Contains("Try load: Province"));
    Tap(2)->InvokeClickAction();
    EXPECT_TRUE(log.Contains("Try load: Province"));
}

TEST_F(WorldSceneTest, OnlyASuccessfulSettleOrTheActiveProvinceEntersIt) {
    Open();
    Receive(Chain({S::ACTIVE, S::AVAILABLE}));
    // 101 is the AVAILABLE province and 100 the ACTIVE one. The scene remembers which was asked
    // for, as the reply carries no more than a bool.
    scene->SettleToProvince(101);
    Messenger<bool>::Broadcast(WORLD_COMMAND::SETTLE, false);
    EXPECT_FALSE(log.Contains("Try load: Province")) << "a refusal leaves the player on the world map";
    scene->SettleToProvince(100);
    // The same refusal as before, but the player already holds province 100, so the scene is
    // entered anyway.
    Messenger<bool>::Broadcast(WORLD_COMMAND::SETTLE, false);
    EXPECT_EQ(log.Count("Try load: Province"), 1u) << "the province already held is entered";
    Messenger<bool>::Broadcast(WORLD_COMMAND::SETTLE, true);
    EXPECT_EQ(log.Count("Try load: Province"), 1u) << "one switch however many replies";
}

TEST_F(WorldSceneTest, ALevelUpMarksThePassedProvincesOneByOne) {
    Open();
    auto view = Chain({S::PASSED, S::PASSED, S::PASSED, S::PASSED, S::AVAILABLE, S::NOT_AVAILABLE});
    view.reSettleFromLevelUp = true;
    // The player moves from index 2 to the AVAILABLE province at index 4, so the animation has two
    // steps: 2 to 3, then 3 to 4.
    view.previousProvinceIndex = 2;
    Receive(view);
    Step();
    EXPECT_EQ(MaterialOf(1), "world_passed");
    // While the animation waits, the drawing departs from the statuses received: index 2 is PASSED
    // but looks active, and 3 and 4 look unavailable until the flag reaches them.
    EXPECT_EQ(MaterialOf(2), "world_active");
    EXPECT_TRUE(Flag(2, "Active"));
    // Taps stay blocked on the provinces the animation will change, so the player cannot settle
    // halfway.
    EXPECT_TRUE(Tap(2)->blockClick);
    for (int i : {3, 4}) {
        EXPECT_EQ(MaterialOf(i), "world_not_available") << i;
        EXPECT_TRUE(Tap(i)->blockClick) << i;
    }
    EXPECT_EQ(MaterialOf(5), "world_not_available");
    RunSeconds(1.05);
    EXPECT_EQ(ready, 1) << "ready a second after the world arrives";
    // 2 s, then each step: the flag slides in (200 units at 40 a second), 0.2 s, the static flag's second
    RunSeconds(1.0 + 5.0 + 0.1 + 1.0 + 0.3);
    EXPECT_EQ(MaterialOf(2), "world_passed");
    EXPECT_EQ(MaterialOf(3), "world_active");
    EXPECT_TRUE(Flag(3, "Active"));
    EXPECT_TRUE(Tap(3)->blockClick);
    // Another 6.4 seconds reach 14.85, past the second step's end at 8.2 + 6.2 = 14.4.
    RunSeconds(5.0 + 0.1 + 1.0 + 0.3);
    EXPECT_EQ(MaterialOf(3), "world_passed");
    EXPECT_EQ(MaterialOf(4), "world_active");
    EXPECT_FALSE(Tap(4)->blockClick) << "the new province settles on tap";
    // The target ends up as a plain AVAILABLE province: active look, open to taps and without a
    // flag.
    EXPECT_FALSE(Province(4)->flagAnimScript.Get()->gameObject()->activeSelf());
    EXPECT_EQ(ready, 1);
    // A restart would turn index 4 back to unavailable, which the material check below would
    // catch.
    Receive(view);
    RunSeconds(1.1);
    EXPECT_TRUE(scene->levelUpAnimationStarted());
    EXPECT_EQ(MaterialOf(4), "world_active") << "the animation runs once per scene";
}

TEST_F(WorldSceneTest, APortalOrALastProvinceLevelUpDrawsAtOnce) {
    Open();
    auto view = Chain({S::PASSED, S::ACTIVE});
    view.reSettleFromLevelUp = true;
    // Index 1 is the last of the chain, so there is no further province for the flag to move to.
    // The portal flag is set in the same view.
    view.previousProvinceIndex = 1;
    view.reSettleFromPortal = true;
    Receive(view);
    // No frame has run since the broadcast, so the notice and the drawing below come from the
    // reply handler itself.
    ASSERT_EQ(popups.size(), 1u);
    auto notice = std::dynamic_pointer_cast<World::WorldProvinceInfoView>(popups[0]);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->portalReSettle);
    EXPECT_EQ(MaterialOf(1), "world_active");
    EXPECT_FALSE(scene->levelUpAnimationStarted());
    RunSeconds(1.05);
    EXPECT_EQ(ready, 1);
}

TEST_F(WorldSceneTest, AChainLongerThanTheSceneIsLoggedAndTheSceneBecomesReady) {
    Open();
    // Eight provinces for a scene that has places for indexes 0 to 5; the surplus 6 and 7 are
    // logged as errors and skipped.
    Receive(Chain({S::PASSED, S::PASSED, S::PASSED, S::PASSED, S::PASSED, S::ACTIVE, S::AVAILABLE, S::AVAILABLE}));
    EXPECT_EQ(MaterialOf(5), "world_active") << "the provinces the scene has are drawn";
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "chain index 6"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "chain index 7"));
    // The surplus must not stop the handler early, or the ready signal a second later would not
    // come.
    RunSeconds(1.05);
    EXPECT_EQ(ready, 1);
}

}  // namespace
