// The construction site of a cell, from the startup bundle's template: the countdown, the finish and its
// order of requests, the picture swap, the wall placement and a site removed mid-finish.
#include "base/base/BaseComponentTypes.hpp"
#include "base/base/BuildAnimationScript.hpp"
#include "base/base/BuildProgressbarScript.hpp"
#include "core/bus/Messenger.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/net/JsonHelper.hpp"
#include "core/net/ServerCommandView.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/Template.hpp"
#include "engine/templates/TemplateLibrary.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "engine/world2d/ParticleSystem.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/sprites/SpriteComponentTypes.hpp"
#include "framework/text/TextComponentTypes.hpp"
#include "framework/widgets/WidgetComponentTypes.hpp"
#include "tests/base/BaseTestSupport.hpp"

#include <gtest/gtest.h>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "framework/sound/AudioScript.hpp"
#include "tests/engine/audio/AudioFixture.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The values are chosen to be recognizable later: cell 3 turns up in the request payloads, and the
// total of 10000 ms makes the bar easy to work out, for example 1 - 3000 / 10000 = 0.7 with 3 s
// left.
BuildingStateView State(std::int64_t timeLeft) {
    BuildingStateView state;
    state.currentState = CELL_STATE::UPGRADE;
    state.cellId = 3;
    state.timeLeft = timeLeft;
    state.fullTime = 10000;
    return state;
}

// Building 12 is the second number in the payload [3,12] sent at the finish, after the cell id
// from State.
BuildAnimationView Next(bool wall = false) {
    BuildAnimationView view;
    view.buildingId = 12;
    view.nextUrl = "ab%localbundle%common%1#building_hall";
    view.isWallAnimation = wall;
    return view;
}

// Places one real construction site under a cell picture and drives it directly, without the
// cell's own script. The picture belongs to the cell and outlives the site, so tests can watch the
// site fade it and check what remains afterwards.
class BuildAnimationTest : public testing::Test {
protected:
    // Component types are registered before the template is instantiated, because the template
    // names its components by type. Sprites and sounds are likewise put into the library before
    // LoadTemplate, so that the names used by the site can be found.
    void SetUp() override {
        engine::ui::UiComponentTypes::Register();
        WidgetComponentTypes::Register();
        SpriteComponentTypes::Register();
        TextComponentTypes::Register();
        BaseComponentTypes::Register();
        engine::ComponentRegistry::Register<engine::Animator>("Animator");
        engine::Time::SetClock(clock);
        listeners->AddComponent<QueueCoroutineManager>();
        picture = engine::SceneObject::Create("Cell");
        engine::ui::RectTransform::Of(picture)->SetSizeDelta({96, 96});
        image = picture->AddComponent<engine::ui::Image>();
        picture->AddComponent<ComponentSpriteScript>();
        // the site's particles name sprites of the startup bundle
        auto library = std::make_shared<engine::TemplateLibrary>("startup");
        library->AddTemplate("BaseUpgrade", basetest::ReadTemplate("BaseUpgrade"));
        for (const char* name : {"particle_dust", "particle_spark"}) {
            library->AddSprite(name, engine::Sprite::FromTexture(std::make_shared<engine::Texture>(4, 4)));
        }
        for (const char* name : {"build_begin", "build_end"}) {
            library->AddSound(name, MakeClip(name, 0.2));
        }
        // The silent backend is installed before the audio components are added; it plays nothing
        // aloud but records the clips, which Played reads.
        sounds = &engine::Audio::UseSilentBackend();
        listeners->AddComponent<engine::AudioSource>();
        listeners->AddComponent<AudioScript>();
        prefab = library->LoadTemplate("BaseUpgrade");
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs with a null script.
        ASSERT_TRUE(prefab);
        auto* object = engine::TemplateLoader::Instantiate(*prefab, picture);
        ASSERT_NE(object, nullptr);
        site = object;
        script = object->GetComponent<Base::BuildAnimationScript>();
    }
    void TearDown() override {
        engine::Runtime::Shutdown();
        engine::Time::SetClock(nullptr);
    }
    // Can be called again on the same site, which restarts its countdown. The callback counts how
    // often the site tells its cell to stop taking taps, which should happen once, at the finish.
    void Start(std::int64_t timeLeft, bool wall = false) {
        script->InitItems(State(timeLeft), Next(wall), [this] { ++waits; });
    }
    void RunSeconds(double seconds) { basetest::RunSeconds(*clock, seconds); }
    // The path has to exist in the template, since the result of Find is used without a check.
    bool Shown(const char* path) const { return site->Find(path)->activeSelf(); }

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::SceneObject* listeners = engine::SceneObject::Create("Listeners");
    engine::LogCapture log;
    engine::SceneObject* picture = nullptr;
    engine::ui::Image* image = nullptr;
    std::shared_ptr<engine::Template> prefab;
    engine::SilentAudioBackend* sounds = nullptr;
    // Lists clip names in the order they were played, so a comparison covers both the order and
    // the number of sounds.
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const auto& sound : sounds->played()) {
            names.push_back(sound.clip);
        }
        return names;
    }
    engine::Ref<engine::SceneObject> site;
    Base::BuildAnimationScript* script = nullptr;
    basetest::SentCommands commands{listeners};
    int waits = 0;
};

TEST_F(BuildAnimationTest, CountdownShowsTheToolsAndTheBarUntilTheFinish) {
    Start(5000);
    EXPECT_TRUE(Shown("Canvas/Hammer"));
    EXPECT_TRUE(Shown("Canvas/Sparks"));
    EXPECT_TRUE(Shown("Bar"));
    RunSeconds(2.0);
    // Starting with 5000 ms, 2 s of running leave 3000. The tolerance of 40 ms absorbs the frame
    // steps, since the countdown moves on only once per frame.
    EXPECT_NEAR(static_cast<double>(script->GetTimeLeft()), 3000.0, 40.0);
    EXPECT_NEAR(script->progress->slider->value(), 0.7f, 0.01f);
    EXPECT_FALSE(script->progress->text->text().empty()) << "the countdown is shown";
    EXPECT_TRUE(commands.all.empty());

    // a new view of the same construction restarts the countdown on the same site
    Start(8000);
    RunSeconds(0.5);
    EXPECT_NEAR(static_cast<double>(script->GetTimeLeft()), 7500.0, 40.0);
    EXPECT_EQ(waits, 0);
}

// With 50 ms left the finish runs inside InitItems, so the first checks need no frame. After that
// the test follows one timeline: by 1.2 s the state request is out, at 2.7 s the picture is fully
// transparent, at 3.6 s it is opaque again, and by 18.6 s the site is gone.
TEST_F(BuildAnimationTest, ShortConstructionFinishesAtOnceInOrder) {
    Start(50);
    EXPECT_EQ(Played(), std::vector<std::string>({"build_begin"}));
    EXPECT_EQ(waits, 1) << "the cell stops taking taps";
    EXPECT_FALSE(Shown("Canvas/Hammer"));
    EXPECT_FALSE(Shown("Bar"));
    // Fatal on purpose, because the next line indexes the list.
    ASSERT_EQ(commands.all.size(), 1u);
    EXPECT_EQ(commands.Payloads()[0], (std::pair<int, std::string>{2006, "[3,12]"})) << "the builders first";
    RunSeconds(1.2);
    ASSERT_EQ(commands.all.size(), 2u);
    EXPECT_EQ(commands.Payloads()[1], (std::pair<int, std::string>{2004, "3"}))
        << "then the cell's new state, once";

    // the picture fades out, waits for the dust, and comes back at full alpha only after the 2 s wait
    EXPECT_LT(image->color().a, 0.2f);
    RunSeconds(1.5);
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
    RunSeconds(0.9);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    EXPECT_NE(site.Get(), nullptr) << "the dust has not settled yet";
    // the dust lives its 30 s, at twice the speed after the speed-up, then one more second
    RunSeconds(15.0);
    EXPECT_EQ(site.Get(), nullptr) << "the site removes itself once the dust settled";
    EXPECT_EQ(commands.all.size(), 2u);
    EXPECT_EQ(Played(), std::vector<std::string>({"build_begin", "build_end"})) << "the finish sounds once";
}

TEST_F(BuildAnimationTest, FinishBurstsTheDustAndTheHammerEmitsSparks) {
    auto* dust = script->particle.Get();
    auto* sparks = script->sparksParticle.Get();
    ASSERT_NE(dust, nullptr);
    ASSERT_NE(sparks, nullptr);
    EXPECT_FALSE(sparks->emission().enabled()) << "sparks come only from the hammer";
    // Stands in for the event that the hammer's animation sends. As the emission is off, the
    // particles counted next can only come from this call.
    script->OnAnimationEvent("EmitSparks");
    EXPECT_EQ(sparks->particleCount(), Base::BuildAnimationScript::SPARKS_COUNT);

    Start(50);
    RunSeconds(0.05);
    EXPECT_EQ(dust->particleCount(), 400) << "the first burst";
    EXPECT_EQ(dust->main().maxParticles(), 1000);
    EXPECT_EQ(dust->main().startSize(), (engine::ParticleRange{250.0f, 350.0f}));
    // The buffer matches the system's cap of 1000, so it can hold all live particles whatever the
    // burst count.
    std::vector<engine::Particle> read(1000);
    ASSERT_GT(dust->GetParticles(read), 0);
    EXPECT_FLOAT_EQ(read[0].startLifetime, script->onCompleteLifetime) << "burst particles live 30 s";
    // Now 1.25 s into the finish: the first burst gave 400 particles, and the later ones may add
    // only 600 more before the cap stops them. At 4.75 s the speed is checked.
    RunSeconds(1.2);
    EXPECT_EQ(dust->particleCount(), 1000) << "ten bursts fill the system up to its cap";
    EXPECT_FALSE(dust->emission().enabled());
    RunSeconds(3.5);
    EXPECT_FLOAT_EQ(dust->main().simulationSpeed(), 2.0f) << "the dust speeds up to twice its pace";
}

TEST_F(BuildAnimationTest, SiteWithoutABarCountsDownItselfAndReleasesTheCell) {
    // a template without its bar must neither hold the cell's taps nor never finish
    auto* bar = script->progress.Get();
    script->progress = nullptr;
    engine::Object::Destroy(bar->gameObject());
    engine::Runtime::RunFrame();
    Start(2000);
    EXPECT_NEAR(static_cast<double>(script->GetTimeLeft()), 2000.0, 40.0);
    RunSeconds(1.0);
    EXPECT_NEAR(static_cast<double>(script->GetTimeLeft()), 1000.0, 40.0);
    EXPECT_EQ(waits, 0);
    // Brings the run to 2.1 s, just past the 2000 ms countdown. The finish must tell the cell and
    // free the builders exactly as it does with a bar.
    RunSeconds(1.1);
    EXPECT_EQ(waits, 1) << "the finish ran at the end of the site's own countdown";
    EXPECT_EQ(commands.Payloads().at(0), (std::pair<int, std::string>{2006, "[3,12]"}));
}

// Calls InitItems directly, because Start fixes the total at 10000. The usual 1 - left / total has
// no usable result here, and the bar is expected to show 1.
TEST_F(BuildAnimationTest, ATotalOfZeroShowsAFullBar) {
    // a state whose total time is 0 must not divide by it
    auto state = State(5000);
    state.fullTime = 0;
    script->InitItems(state, Next(), [this] { ++waits; });
    RunSeconds(0.5);
    const float value = script->progress->slider->value();
    EXPECT_FALSE(std::isnan(value));
    EXPECT_FLOAT_EQ(value, 1.0f);
}

// The picture and the dust are separate children of the site, so both have to be moved; shifting
// only the canvas would let the dust burst below the wall.
TEST_F(BuildAnimationTest, WallConstructionSitsHigher) {
    Start(5000, true);
    for (const char* part : {"Canvas", "Dust"}) {
        EXPECT_EQ(engine::ui::RectTransform::Of(site->Find(part))->anchoredPosition(),
                  (engine::Vec2{0.0f, Base::BuildAnimationScript::WALL_OFFSET_Y}))
            << part;
    }
}

TEST_F(BuildAnimationTest, SiteRemovedDuringTheFinishLeavesThePictureAlone) {
    Start(50);
    RunSeconds(0.4);
    engine::Object::Destroy(site.Get());
    engine::Runtime::RunFrame();  // the site goes at the end of this frame
    ASSERT_EQ(site.Get(), nullptr);
    // Read after the site is gone and in the middle of the fade, so it is neither 0 nor 1 by
    // design. The next 4 s cover the moments at which a living site would have sent its state
    // request and restored the picture; neither may happen, so the alpha stays put and only the
    // builders' request remains.
    const float alpha = image->color().a;
    EXPECT_LT(alpha, 1.0f);
    RunSeconds(4.0);
    EXPECT_FLOAT_EQ(image->color().a, alpha);
    EXPECT_EQ(commands.all.size(), 1u) << "no state request from a site that is gone";
}

}  // namespace
