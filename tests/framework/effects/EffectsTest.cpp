// The template effects: a fade that always lands on its target, the shine's sweep width and edge fading,
// and the star's turn and pulse.
#include "engine/log/Log.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/UIParticleRenderer.hpp"
#include "engine/world2d/ParticleSystem.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/effects/ButtonShineScript.hpp"
#include "framework/effects/CGAScript.hpp"
#include "framework/effects/GrayScaleScript.hpp"
#include "framework/effects/ParticlesToTargetController.hpp"
#include "framework/effects/StarShineAnimScript.hpp"

#include <gtest/gtest.h>

namespace {

// Each test builds scene objects by hand, sets the script's fields, and then moves time itself:
// Frame advances a manual clock and runs one engine frame, so the time an effect has seen is
// exactly the sum of the steps. The results are read back from the components the scripts act on,
// such as the canvas group's alpha, the rect transform or the graphic's material. The clock is
// shared with the engine's global Time, so SetUp installs it before any object exists, and
// TearDown shuts the runtime down before taking it away. ShineTest and GreyTest add builders for
// their own objects on top of this.
class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<engine::ManualClock>();
        engine::Time::SetClock(clock);
        engine::Time::SetFixedDeltaTime(0.02f);
    }
    void TearDown() override {
        engine::Runtime::Shutdown();
        engine::Time::SetClock(nullptr);
    }
    void Frame(double seconds) {
        clock->Advance(seconds);
        engine::Runtime::RunFrame();
    }
    std::shared_ptr<engine::ManualClock> clock;
};

// The time given is for the whole way from 0 to 1, not for the distance left: from 0.99 over one
// second a single 0.02 step covers the missing 0.01. From 0 the same second takes 50 steps, with
// one more allowed for rounding. Zero, negative and NaN times must finish within one step.
TEST_F(EffectsTest, AFadeAlwaysEndsAtItsTarget) {
    struct Case {
        float from;
        bool show;
        float time;
        int stepsAtMost;
    };
    for (const Case& c : {Case{0, true, 1.0f, 51}, Case{1, false, 0.0f, 1}, Case{0, true, 0.05f, 4},
                          Case{0.3f, false, 0.033f, 3}, Case{0.99f, true, 1.0f, 1}, Case{0, true, -2, 1},
                          Case{1, false, std::nanf(""), 1}}) {
        auto* object = engine::SceneObject::Create("Group");
        auto* group = object->AddComponent<engine::ui::CanvasGroup>();
        group->SetAlpha(c.from);
        auto* fade = object->AddComponent<CGAScript>();
        Frame(0.02);
        c.show ? fade->ShowGroup(c.time) : fade->HideGroup(c.time);
        int steps = 0;
        // The cap of 1000 turns a fade that never ends into a failed expectation instead of a
        // hanging test.
        while (fade->fading() && steps < 1000) {
            Frame(0.02);
            ++steps;
        }
        // The comparison is exact on purpose: a fade that stops just short, at 0.99 for example,
        // must fail.
        EXPECT_EQ(group->alpha(), c.show ? 1.0f : 0.0f) << c.from << " over " << c.time;
        EXPECT_LE(steps, c.stepsAtMost) << c.from << " over " << c.time;
        engine::Object::Destroy(object);
        Frame(0.02);
    }
}

// The fade is about a tenth of the way when SetAlpha takes over. The half second that follows
// would move the alpha far from 0.25 if the fade were still running.
TEST_F(EffectsTest, SetAlphaStopsARunningFade) {
    auto* object = engine::SceneObject::Create("Group");
    auto* group = object->AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(0);
    auto* fade = object->AddComponent<CGAScript>();
    Frame(0.02);
    fade->ShowGroup(1);
    Frame(0.1);
    fade->SetAlpha(0.25f);
    Frame(0.5);
    EXPECT_FALSE(fade->fading());
    EXPECT_EQ(group->alpha(), 0.25f);
}

class ShineTest : public EffectsTest {
protected:
    // The batch holds activation back until shineImg is set, so the script first wakes with its
    // image in place. The button is kept in the member for the tests, and the script is returned.
    UI::ButtonShineScript* MakeShine() {
        engine::Runtime::BeginActivationBatch();
        button = engine::SceneObject::Create("Button");
        engine::ui::RectTransform::Of(button)->SetSizeDelta({300, 80});
        auto* shine = engine::SceneObject::Create("Shine", button);
        auto* image = shine->AddComponent<engine::ui::Image>();
        image->SetSprite(engine::Sprite::Create(std::make_shared<engine::Texture>(101, 40), {0, 0, 101, 40}));
        auto* script = button->AddComponent<UI::ButtonShineScript>();
        script->shineImg = image;
        engine::Runtime::EndActivationBatch();
        return script;
    }
    engine::SceneObject* button = nullptr;
};

TEST_F(ShineTest, SweepsItsButtonsWidthAndParksBetweenSweeps) {
    auto* script = MakeShine();
    // The odd texture width shows that the half pixel is dropped: 300 / 2 = 150 plus 101 / 2 = 50
    // gives 200, not 200.5.
    EXPECT_EQ(script->xMax, 200.0f) << "half the button plus half the shine texture";
    EXPECT_NE(button->GetComponent<engine::ui::RectMask2D>(), nullptr) << "the button clips its shine";
    auto* rect = engine::ui::RectTransform::Of(script->shineImg->gameObject());
    script->InitItems(400, 0, 1, nullptr, true);
    Frame(0.01);
    EXPECT_LT(rect->anchoredPosition().x, 0);
    // Runs until the image is back at its left end, for at most 60 frames of 0.1 s, so a sweep
    // that never parks fails the check below rather than looping forever.
    for (int i = 0; i < 60 && rect->anchoredPosition().x > -199; ++i) {
        Frame(0.1);
    }
    EXPECT_EQ(rect->anchoredPosition().x, -200.0f) << "parked after the sweep";
    // Two seconds with the animation off must neither start a sweep nor move the parked image.
    script->EnableAnim(false);
    Frame(2);
    EXPECT_FALSE(script->sweeping());
    EXPECT_EQ(rect->anchoredPosition().x, -200.0f);
}

// The alpha is 1 inside alphaLimits, 0 at fullTransparencyLimits and linear between them: -150
// lies halfway from -100 to -200 and gives 0.5, and the right side mirrors this.
TEST_F(ShineTest, EdgesFadeBetweenTheirLimits) {
    auto* script = MakeShine();
    script->alphaLimits = {-100, 100};
    script->fullTransparencyLimits = {-200, 200};
    struct Case {
        float x, alpha;
    };
    for (const Case& c :
         {Case{0, 1}, Case{-100, 1}, Case{-150, 0.5f}, Case{150, 0.5f}, Case{200, 0}, Case{50, 1}}) {
        EXPECT_FLOAT_EQ(script->EdgeAlpha(c.x), c.alpha) << c.x;
    }
}

TEST_F(EffectsTest, TheStarTurnsClockwiseGrowingThenShrinking) {
    struct Case {
        float angle, last, scale;
    };
    // The expected values fit a ramp of 60 degrees at both ends of the turn: 30 / 60 = 0.5 while
    // growing, (360 - 330) / 60 = 0.5 while shrinking, and 0 at the full turn whatever the last
    // scale was.
    for (const Case& c : {Case{30, 0, 0.5f}, Case{150, 1, 1}, Case{330, 1, 0.5f}, Case{360, 0.5f, 0}}) {
        EXPECT_FLOAT_EQ(UI::StarShineAnimScript::ScaleAt(c.angle, c.last), c.scale) << c.angle;
    }
    auto* star = engine::SceneObject::Create("Star");
    auto* rect = engine::ui::RectTransform::Of(star);
    star->AddComponent<UI::StarShineAnimScript>();
    // A frame of no length lets the script start first, so that the whole 0.15 s after it counts
    // as turning. That gives 30 degrees, negative because the turn is clockwise, and the scale of
    // 0.5 that ScaleAt gives for 30.
    Frame(0.0);
    Frame(0.15);
    EXPECT_NEAR(rect->localRotation(), -30, 0.5);
    EXPECT_NEAR(rect->localScale().x, 0.5, 0.01);
}

}  // namespace

namespace {

class GreyTest : public EffectsTest {
protected:
    // Makes an object with one graphic, a label or an image, the two kinds whose material the grey
    // script is checked on.
    engine::SceneObject* Picture(const char* name, bool text = false) {
        auto* object = engine::SceneObject::Create(name);
        engine::ui::RectTransform::Of(object);
        if (text) {
            object->AddComponent<engine::ui::Label>();
        } else {
            object->AddComponent<engine::ui::Image>();
        }
        return object;
    }
    // Stands for the material shared by templates; its own amount must stay 0 while the script's
    // copy changes.
    std::shared_ptr<engine::Material> prefab = std::make_shared<engine::Material>("grey");
};

TEST_F(GreyTest, OneCopyGreysItsObjectsAndLeavesTheTemplatesMaterial) {
    auto* gift = Picture("Gift");
    auto* caption = Picture("Caption", true);
    auto* empty = engine::SceneObject::Create("Empty");
    auto* holder = engine::SceneObject::Create("Holder");
    holder->SetActive(false);  // fields first, as a template sets them
    auto* grey = holder->AddComponent<GrayScaleScript>();
    // Without this, activation would already make the copy and the amount would read 0 instead of
    // -1, as the test of initialising on awake shows.
    grey->initOnAwake = false;
    grey->grayscaleMaterialPrefab = prefab;
    grey->AddToGameObjectsList(gift);
    // The second add of the same object must be ignored, leaving gift, caption and empty in the
    // list.
    grey->AddToGameObjectsList(gift);
    grey->AddToGameObjectsList(caption);
    grey->AddToGameObjectsList(empty);
    EXPECT_EQ(grey->gameObjects.size(), 3u) << "an object is listed once";
    holder->SetActive(true);
    EXPECT_FLOAT_EQ(grey->GetGreyScaleAmount(), -1.0f) << "no copy before the first amount";

    grey->SetGrayScaleAmount(5.0f);
    EXPECT_FLOAT_EQ(grey->GetGreyScaleAmount(), 1.0f) << "clamped to maxScaleValue";
    EXPECT_FLOAT_EQ(prefab->grayscaleAmount(), 0.0f) << "the template's material is not touched";
    ASSERT_TRUE(grey->GetMaterial());
    EXPECT_NE(grey->GetMaterial(), prefab);
    EXPECT_EQ(gift->GetComponent<engine::ui::Image>()->material(), grey->GetMaterial());
    EXPECT_EQ(caption->GetComponent<engine::ui::Label>()->material(), grey->GetMaterial());
    // The object without image or label is still counted as handled, so this number is that of the
    // listed objects, not of the graphics changed.
    EXPECT_EQ(grey->gameObjectsWithMaterial().size(), 3u) << "also the object with neither";
    EXPECT_FLOAT_EQ(gift->GetComponent<engine::ui::Image>()->drawGrayscale(), 1.0f);
    grey->SetGrayScaleAmount(-3.0f);
    EXPECT_FLOAT_EQ(grey->GetGreyScaleAmount(), 0.0f);

    // a graphic given another material since keeps it
    auto other = std::make_shared<engine::Material>("other");
    caption->GetComponent<engine::ui::Label>()->SetMaterial(other);
    // Raised to 1 first, so that the 0 read after the removal comes from the removal and not from
    // the clamp above.
    grey->SetGrayScaleAmount(1.0f);
    grey->RemoveMaterialFromGameObjects();
    EXPECT_EQ(gift->GetComponent<engine::ui::Image>()->material(), nullptr);
    EXPECT_EQ(caption->GetComponent<engine::ui::Label>()->material(), other);
    EXPECT_FLOAT_EQ(grey->GetGreyScaleAmount(), 0.0f);
}

// The list is filled directly, not through AddToGameObjectsList, and initOnAwake keeps its
// default. Activation alone must then make the copy, with amount 0, and hand it to the listed
// image.
TEST_F(GreyTest, InitialisedOnAwakeFromTheTemplatesList) {
    auto* gift = Picture("Gift");
    auto* holder = engine::SceneObject::Create("Holder");
    holder->SetActive(false);
    auto* grey = holder->AddComponent<GrayScaleScript>();
    grey->grayscaleMaterialPrefab = prefab;
    grey->gameObjects.emplace_back(gift);
    holder->SetActive(true);
    EXPECT_FLOAT_EQ(grey->GetGreyScaleAmount(), 0.0f) << "the copy exists from the start";
    EXPECT_EQ(gift->GetComponent<engine::ui::Image>()->material(), grey->GetMaterial());
}

TEST_F(EffectsTest, ParticlesToTargetEmitOnlyOnRequestAndAnInertOneLogs) {
    auto* object = engine::SceneObject::Create("Coins");
    engine::ui::RectTransform::Of(object);
    auto* system = object->AddComponent<engine::ParticleSystem>();
    auto* renderer = object->AddComponent<engine::ui::UIParticleRenderer>();
    auto* steer = object->AddComponent<ParticleToTarget>();
    auto* target = engine::SceneObject::Create("Treasury");
    steer->Target = target;
    auto* controller = object->AddComponent<ParticlesToTargetController>();
    controller->particles = renderer;
    controller->particlesTargetScript = steer;
    controller->emitterRT = engine::ui::RectTransform::Of(object);
    controller->targetRT = engine::ui::RectTransform::Of(target);
    Frame(0.02);
    // Half a second passes without a request, so any emission over time would show up in the
    // count.
    Frame(0.5);
    EXPECT_EQ(controller->GetActiveParticlesCount(), 0) << "no continuous emission";
    EXPECT_FLOAT_EQ(system->emission().rateOverTime(), 0.0f);
    controller->SetPositions({10, 20}, {-30, 40});
    EXPECT_EQ(controller->GetEmitterRT()->anchoredPosition(), (engine::Vec2{10, 20}));
    EXPECT_EQ(controller->GetTargetRT()->anchoredPosition(), (engine::Vec2{-30, 40}));
    // The count is read with no frame in between: Emit creates its particles at once.
    controller->Emit(3);
    EXPECT_EQ(controller->GetActiveParticlesCount(), 3);

    // The capture must exist before the component starts, since the error is logged in its first
    // frame. With no fields set, Emit then has to do nothing rather than fail.
    engine::LogCapture log;
    auto* inert = engine::SceneObject::Create("Inert")->AddComponent<ParticlesToTargetController>();
    Frame(0.02);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Can`t init modules!"));
    inert->Emit(5);
    EXPECT_EQ(inert->GetActiveParticlesCount(), 0);
}

}  // namespace
