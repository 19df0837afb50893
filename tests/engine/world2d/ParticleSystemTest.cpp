// Particle systems: emission and bursts, lifetimes, reading and writing live particles, trigger areas,
// drawing in the world and in a canvas, and settings from bundles that must be refused or capped.
#include "engine/log/Log.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/TemplateLibrary.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIParticleRenderer.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "engine/world2d/Camera.hpp"
#include "engine/world2d/ParticleSystem.hpp"
#include "engine/world2d/ParticleSystemRenderer.hpp"
#include "engine/world2d/SortingLayers.hpp"
#include "engine/world2d/BoxCollider2D.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using engine::ParticleSystem;

namespace {

// Runs particle systems on a manual clock, so ages and counts follow from the number of frames
// alone. Tests read the particles back through the system or count the draw calls of the null
// renderer.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<engine::ManualClock>();
        engine::Time::SetClock(clock);
        engine::Screen::SetSize(1280, 720);
        auto r = std::make_unique<engine::NullRenderer>(1280, 720);
        // Graphics takes ownership on the next line; this pointer is for reading the draw
        // statistics and is valid until TearDown.
        renderer = r.get();
        engine::Graphics::SetRenderer(std::move(r));
        engine::SortingLayers::SetLayers({"Default"});
        // Load builds components from type names in JSON, so the types must be registered before a
        // test uses it.
        engine::ui::UiComponentTypes::Register();
    }
    void TearDown() override {
        engine::Runtime::Shutdown();
        engine::Graphics::SetRenderer(nullptr);
        engine::Time::SetClock(nullptr);
    }
    // The fixed seed makes the random draws repeat from run to run. Without a parent the object
    // stands on its own in the world; the canvas test passes one.
    ParticleSystem* MakeSystem(engine::SceneObject* parent = nullptr) {
        auto* o = engine::SceneObject::Create("Sparks", parent);
        auto* s = o->AddComponent<ParticleSystem>();
        s->SetRandomSeed(7);
        return s;
    }
    // Advances the clock before each frame, so n frames simulate n times the step: 30 at the
    // default step are half a second.
    void Frames(int n, double step = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) {
            clock->Advance(step);
            engine::Runtime::RunFrame();
        }
    }
    // Puts the JSON into a library of its own, together with a sprite that templates can name as
    // "dot". Returns null when the template does not load or cannot be instantiated, which the
    // failure tests rely on.
    engine::SceneObject* Load(const std::string& json) {
        auto library = std::make_shared<engine::TemplateLibrary>("test");
        library->AddTemplate("T", json);
        library->AddSprite("dot", engine::Sprite::FromTexture(std::make_shared<engine::Texture>(4, 4)));
        auto t = library->LoadTemplate("T");
        return t ? engine::TemplateLoader::Instantiate(*t) : nullptr;
    }

    std::shared_ptr<engine::ManualClock> clock;
    engine::NullRenderer* renderer = nullptr;
    engine::LogCapture log;
};

TEST_F(ParticleSystemTest, EmissionBurstsAndLifetimes) {
    auto* s = MakeSystem();
    s->main().SetMaxParticles(50);
    s->main().SetStartLifetime({1.0f, 1.0f});
    s->emission().SetRateOverTime(30.0f);
    s->Play();
    Frames(30);  // half a second at 30 per second
    // One particle of tolerance, because the last one may fall just before or just after the final
    // frame.
    EXPECT_NEAR(s->particleCount(), 15, 1);

    // From here on only explicit bursts add particles. About 15 are still alive, so the burst of
    // 100 has room for roughly 35 before the limit of 50.
    s->emission().SetEnabled(false);
    s->Emit(100);
    EXPECT_EQ(s->particleCount(), 50) << "a burst stops at maxParticles";
    // 66 frames are 1.1 seconds, a little more than the fixed lifetime of one second.
    Frames(66);
    EXPECT_EQ(s->particleCount(), 0) << "every particle lived its second";

    // a burst's lifetime override, and simulation speed stretching time
    s->Emit(engine::EmitParams{3.0f}, 5);
    s->main().SetSimulationSpeed(0.5f);
    Frames(320, 0.02);  // 6.4 s of game time are 3.2 s of the system's
    EXPECT_EQ(s->particleCount(), 0);
    s->Emit(engine::EmitParams{3.0f}, 5);
    // 5 seconds at half speed are 2.5 of the system's, so particles given 3 seconds still live.
    // With the configured lifetime of one second they would be gone, which shows that the override
    // counts.
    Frames(250, 0.02);
    EXPECT_EQ(s->particleCount(), 5);

    // This kind of stop also removes the five live particles at once instead of letting them run
    // out.
    s->Stop(ParticleSystem::StopBehavior::STOP_EMITTING_AND_CLEAR);
    EXPECT_EQ(s->particleCount(), 0);
    EXPECT_FALSE(s->isPlaying());
    // A zero or negative count emits nothing.
    s->Emit(0);
    s->Emit(-3);
    EXPECT_EQ(s->particleCount(), 0);
}

// Emits many particles per shape setting and checks where they start, how fast they are and
// whether any heads downwards.
TEST_F(ParticleSystemTest, ShapeAndDirection) {
    struct Case {
        const char* name;
        float rotation;
        float angle;
        float randomShare;
        bool allUp;
    };
    // A rotation of 90 points the emission up. A 60 degree cone around that still stays above the
    // horizontal, so only full randomness can send a particle down.
    const Case cases[] = {{"straight up", 90.0f, 0.0f, 0.0f, true},
                          {"a narrow cone up", 90.0f, 60.0f, 0.0f, true},
                          {"fully random", 90.0f, 0.0f, 1.0f, false}};
    for (const auto& c : cases) {
        auto* s = MakeSystem();
        s->emission().SetEnabled(false);
        // Equal minimum and maximum leave no spread, so each velocity must have length 10 whatever
        // its direction.
        s->main().SetStartSpeed({10.0f, 10.0f});
        s->shape().SetShapeType(ParticleSystem::ShapeType::CIRCLE);
        s->shape().SetRadius(5.0f);
        s->shape().SetRotation(c.rotation);
        s->shape().SetAngle(c.angle);
        s->shape().SetRandomDirectionAmount(c.randomShare);
        s->Emit(200);
        std::vector<engine::Particle> read(200);
        ASSERT_EQ(s->GetParticles(read), 200) << c.name;
        int down = 0;
        for (const auto& p : read) {
            // The particles have not moved yet, so they must lie within the radius of 5; the extra
            // 0.001 absorbs float rounding.
            EXPECT_LE(p.position.Length(), 5.001f) << c.name;
            EXPECT_NEAR(p.velocity.Length(), 10.0f, 1e-3f) << c.name;
            down += p.velocity.y < 0 ? 1 : 0;
        }
        // Works both ways: upward settings allow no particle below the horizontal, and the random
        // one must produce at least one among its 200.
        EXPECT_EQ(down == 0, c.allUp) << c.name;
        engine::Object::Destroy(s->gameObject());
        // The frame lets the destruction take effect before the next case creates its own system.
        engine::Runtime::RunFrame();
    }
}

TEST_F(ParticleSystemTest, LiveParticlesAreReadAndWritten) {
    auto* s = MakeSystem();
    s->emission().SetEnabled(false);
    s->main().SetStartSpeed({0.0f, 0.0f});
    s->Emit(3);
    // Larger than the number of live particles on purpose. The return value, not the size of the
    // buffer, tells how many entries are filled.
    std::vector<engine::Particle> read(8);
    ASSERT_EQ(s->GetParticles(read), 3);
    read[0].position = {10.0f, 20.0f};
    read[1].position = {std::numeric_limits<float>::quiet_NaN(), 0.0f};
    // Goes into the same entry as the NaN position, with a lifetime far above anything set here,
    // so one write carries two unusual values.
    read[1].remainingLifetime = 99.0f;
    s->SetParticles(read, 8);  // more than are live: only the live ones change
    ASSERT_EQ(s->GetParticles(read), 3);
    EXPECT_EQ(read[0].position, (engine::Vec2{10.0f, 20.0f}));
    EXPECT_TRUE(std::isfinite(read[1].position.x)) << "a NaN position is not taken";
    EXPECT_EQ(s->particleCount(), 3);
}

// Four particles rise together through a box at y 40..60. Both passes expect a single report with
// the number that entered, with or without the kill option.
TEST_F(ParticleSystemTest, EnteringATriggerIsReportedOncePerFrame) {
    for (bool kill : {false, true}) {
        auto* s = MakeSystem();
        s->emission().SetEnabled(false);
        s->main().SetStartSpeed({100.0f, 100.0f});
        // Far longer than the frames run here, so a count of 0 can only come from the kill option
        // and not from old age.
        s->main().SetStartLifetime({10.0f, 10.0f});
        s->shape().SetAngle(0.0f);  // straight up
        s->trigger().SetKillOnEnter(kill);
        auto* goal = engine::SceneObject::Create("Goal");
        goal->transform().localPosition = {0.0f, 50.0f, 0.0f};
        auto* box = goal->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({20.0f, 20.0f});
        s->trigger().SetCollider(0, box);
        std::vector<int> reports;
        // The callback holds a reference to this iteration's vector. The system is therefore
        // destroyed, and a frame run, before the iteration ends.
        s->onParticleTrigger = [&](int entered) { reports.push_back(entered); };
        s->Emit(4);
        // One second at speed 100 covers 100 units, enough to enter the box and leave it again,
        // and leaving must not add a report.
        Frames(60);
        ASSERT_EQ(reports.size(), 1u) << "all four entered in the same frame: one report";
        EXPECT_EQ(reports[0], 4);
        EXPECT_EQ(s->particleCount(), kill ? 0 : 4) << "killed on entry only when asked";

        // a trigger area that is gone reports nothing
        s->Emit(2);
        // The collider goes while the system still has it assigned and new particles are on their
        // way to it. They pass the empty place and the report count stays at one.
        engine::Object::Destroy(goal);
        Frames(60);
        EXPECT_EQ(reports.size(), 1u);
        engine::Object::Destroy(s->gameObject());
        engine::Runtime::RunFrame();
    }
}

TEST_F(ParticleSystemTest, DrawnInTheWorldOnlyWhileParticlesLive) {
    auto* camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(3.6f);
    auto* s = MakeSystem();
    s->emission().SetEnabled(false);
    auto* r = s->gameObject()->AddComponent<engine::ParticleSystemRenderer>();
    r->SetSprite(engine::Sprite::FromTexture(std::make_shared<engine::Texture>(4, 4)));
    Frames(1);
    // Draw calls made with no particle alive. Later counts are compared with this, so whatever
    // else the frame draws cancels out.
    const int idle = renderer->stats().drawCalls;
    // Without speed the particles stay where they were emitted, so the last quad can be checked
    // against the screen's centre.
    s->main().SetStartSpeed({0.0f, 0.0f});
    s->main().SetStartSize({0.5f, 0.5f});
    s->Emit(25);
    Frames(1);
    EXPECT_EQ(renderer->stats().drawCalls - idle, 25) << "one quad per live particle";
    // half a world unit at 100 pixels per unit around the screen's centre
    const auto& quad = renderer->commands().back();
    // The camera shows 7.2 units on 720 pixels, so a size of 0.5 becomes 50 pixels.
    EXPECT_NEAR(quad.dst.width, 50.0f, 0.01f);
    EXPECT_NEAR(quad.dst.x + quad.dst.width / 2, 640.0f, 0.01f);
    s->Clear();
    Frames(1);
    EXPECT_EQ(renderer->stats().drawCalls, idle) << "no live particle, nothing drawn";
}

// The same system drawn by the UI. No camera is created here, and sizes are read in canvas units
// instead of world units.
TEST_F(ParticleSystemTest, DrawnInACanvasAsItsGraphic) {
    auto* canvasObject = engine::SceneObject::Create("Canvas");
    canvasObject->AddComponent<engine::ui::Canvas>();
    auto* s = MakeSystem(canvasObject);
    engine::ui::RectTransform::Of(s->gameObject());
    auto* ui = s->gameObject()->AddComponent<engine::ui::UIParticleRenderer>();
    s->emission().SetEnabled(false);
    s->main().SetStartSpeed({0.0f, 0.0f});
    s->main().SetStartSize({10.0f, 10.0f});
    Frames(1);
    // As in the world test, the count before any particle exists is the base for the comparison.
    const int idle = renderer->stats().drawCalls;
    s->Emit(7);
    Frames(1);
    EXPECT_EQ(renderer->stats().drawCalls - idle, 7);
    EXPECT_NEAR(renderer->commands().back().dst.width, 10.0f, 0.01f) << "canvas units are pixels here";
    EXPECT_FALSE(ui->raycastTarget()) << "particles never take taps";
}

// Values out of range are corrected and logged, and the object is still built; a value of the
// wrong type fails the whole template.
TEST_F(ParticleSystemTest, BundleSettingsAreRefusedOrCapped) {
    struct Case {
        const char* name;
        // Pasted into the JSON as it stands, so it must be a complete key and value. Each row
        // changes one field, and the other columns then show the defaults of 1000 particles and a
        // rate of 10.
        const char* fields;
        const char* logged;
        int maxParticles;
        float rate;
    };
    const Case cases[] = {
        {"negative count", R"("maxParticles": -5)", "maxParticles -5 is negative", 0, 10.0f},
        {"huge count", R"("maxParticles": 1e12)", "maxParticles", ParticleSystem::MAX_PARTICLES_CAP, 10.0f},
        {"negative rate", R"("rateOverTime": -1)", "rateOverTime", 1000, 0.0f},
        {"huge rate", R"("rateOverTime": 1e9)", "rateOverTime over the cap", 1000, ParticleSystem::MAX_RATE},
        {"negative size", R"("startSize": [-4, 2])", "startSize clamped", 1000, 10.0f},
        {"negative lifetime", R"("startLifetime": -3)", "startLifetime clamped", 1000, 10.0f},
    };
    for (const auto& c : cases) {
        // The fixture's capture lasts for the whole test, so it is emptied before each row;
        // otherwise an earlier message could match.
        log.Clear();
        auto* o = Load(std::string(R"({"name": "P", "components": [{"type": "World2D::ParticleSystem", )") +
                       c.fields + "}]}");
        ASSERT_NE(o, nullptr) << c.name << ": the scene goes on with the capped value";
        auto* s = o->GetComponent<ParticleSystem>();
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        EXPECT_EQ(s->main().maxParticles(), c.maxParticles) << c.name;
        EXPECT_EQ(s->emission().rateOverTime(), c.rate) << c.name;
        // Checked for each row, though only the last two set these ranges: a minimum such as -4
        // must not survive.
        EXPECT_GE(s->main().startSize().min, 0.0f) << c.name;
        EXPECT_GE(s->main().startLifetime().min, 0.0f) << c.name;
    }
    // the smallest system holds exactly one
    auto* one = MakeSystem();
    one->main().SetMaxParticles(1);
    one->Emit(5);
    EXPECT_EQ(one->particleCount(), 1);
    // A short step must neither lose the one particle nor push the count past the limit.
    one->Simulate(0.1f);
    EXPECT_EQ(one->particleCount(), 1);
    // a huge burst from code is capped too, and allocates no more than the cap
    auto* s = MakeSystem();
    s->main().SetMaxParticles(1 << 30);
    s->Emit(1 << 30);
    // Both the limit and the burst ask for about a billion, so this shows that the hard cap holds
    // even when the configured maximum is set higher.
    EXPECT_EQ(s->particleCount(), ParticleSystem::MAX_PARTICLES_CAP);
    // a malformed value fails the template, as any bad field does
    EXPECT_EQ(
        Load(R"({"name": "P", "components": [{"type": "World2D::ParticleSystem", "startSize": "big"}]})"),
        nullptr);
    // The log names the field, so the author of a template can find the bad value.
    EXPECT_TRUE(log.Contains("startSize"));
}

TEST_F(ParticleSystemTest, TemplateThatFailsLeavesNoParticlesBehind) {
    // the renderer binds fine, a later field fails: nothing may stay registered for drawing
    auto* camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(3.6f);
    Frames(1);
    // Measured with the camera alone, before the failing template is loaded.
    const int idle = renderer->stats().drawCalls;
    // The second renderer names a sprite the library lacks, so loading fails after the system and
    // the first renderer were already set up.
    EXPECT_EQ(Load(R"({"name": "P", "components": [
        {"type": "World2D::ParticleSystem", "playOnAwake": true, "rateOverTime": 100},
        {"type": "World2D::ParticleSystemRenderer", "sprite": "dot"},
        {"type": "World2D::ParticleSystemRenderer", "sprite": "no such sprite"}]})"),
              nullptr);
    // Half a second at 100 per second would give about 50 particles. Had the system and its
    // renderer survived, the draw calls would have risen.
    Frames(30);
    EXPECT_EQ(renderer->stats().drawCalls, idle);
}

}  // namespace
