// The labels floating over an idle building: their path, fading and shrinking, the stagger between them,
// the idle template starting them by itself, and their canvas over a map.
#include "AmbientFixture.hpp"
#include "base/base/BaseBuildingIdleAnimationScript.hpp"
#include "base/base/BaseComponentTypes.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/Template.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "engine/world2d/Camera.hpp"
#include "framework/camera/MainCameraScript.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Steps simulated frames and reads position, opacity and scale back from three labels that one
// script moves. The fixture hangs the labels under an idle object, puts them into the script's
// list and runs one frame. The path tests then call InitItems to start the cycle at a known
// moment, while the template test leaves the start to the component. The list order is also the
// order in which the labels take their turns, so index 0 is the one that moves at once.
class IdleLabelsTest : public AmbientFixture {
protected:
    void SetUp() override {
        AmbientFixture::SetUp();
        idle = engine::SceneObject::Create("Idle");
        auto* labels = engine::SceneObject::Create("Labels", idle);
        // The batch stays open until all three labels are in the script's list, so the list is
        // complete when activation ends.
        engine::Runtime::BeginActivationBatch();
        script = idle->AddComponent<BaseBuildingIdleAnimationScript>();
        for (int i = 0; i < 3; ++i) {
            auto* object = engine::SceneObject::Create("Z" + std::to_string(i), labels);
            engine::ui::RectTransform::Of(object)->SetSizeDelta({16, 18});
            auto* label = object->AddComponent<engine::ui::Label>();
            label->SetText("z");
            // Red to begin with, so the later check for black can pass only if something rewrites
            // the colour while the cycle runs.
            label->SetColor({1, 0, 0, 1});
            script->uguis.emplace_back(label);
        }
        engine::Runtime::EndActivationBatch();
        Frame();
    }
    engine::Vec3 Position(int i) const { return script->uguis[i]->gameObject()->transform().localPosition; }
    float Alpha(int i) const { return script->uguis[i]->color().a; }
    float Scale(int i) const {
        return engine::ui::RectTransform::Find(script->uguis[i]->gameObject())->localScale().x;
    }

    engine::SceneObject* idle = nullptr;
    BaseBuildingIdleAnimationScript* script = nullptr;
};

TEST_F(IdleLabelsTest, ALabelRisesRightFadesAndShrinksThenStartsAgainAfterFourAndAHalfSeconds) {
    script->InitItems();
    EXPECT_EQ(Position(0), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(Alpha(0), 0.0f);
    EXPECT_EQ(Scale(0), 1.0f);

    Frame(0.1);  // on the second key: fully shown, already smaller
    // Key k lies at k * 0.1 s, with y = k * deltaY and x = 1.1 times y. This is k = 1, so a y of
    // 2.0 means deltaY is 2 here, and x is 1.1 * 2 = 2.2.
    EXPECT_NEAR(Position(0).x, 2.2f, 1e-4);
    EXPECT_NEAR(Position(0).y, 2.0f, 1e-4);
    EXPECT_NEAR(Alpha(0), 1.0f, 1e-4);
    EXPECT_NEAR(Scale(0), 0.8f, 1e-4);
    const auto color = script->uguis[0]->color();
    EXPECT_EQ(color.r + color.g + color.b, 0.0f) << "black";

    Frame(0.05);  // between keys the curves ease with flat tangents: halfway in time is halfway in value
    EXPECT_NEAR(Position(0).y, 3.0f, 1e-4);
    Frame(0.0125);  // five eighths of a key: 3s^2 - 2s^3 of the way
    // The label is now at 0.1625 s, so s = (0.1625 - 0.1) / 0.1. The eased share is 1.1719 -
    // 0.4883 = 0.6836 and y is about 3.367; straight interpolation would give 3.25 and fail.
    const float s = 0.625f;
    EXPECT_NEAR(Position(0).y, 2.0f + 2.0f * (3 * s * s - 2 * s * s * s), 1e-3);

    engine::Vec3 last = Position(0);
    float lastAlpha = Alpha(0);
    // Keeps the last sample before the height drops back to 0. The bound of 400 frames is 5 s,
    // more than the cycle needs, so a label that never returns ends the loop and fails the checks
    // below.
    for (int i = 0; i < 400 && Position(0).y > 0.0f; ++i) {
        last = Position(0);
        lastAlpha = Alpha(0);
        Frame(0.0125);
    }
    // The last sample may lie one frame before the end. There s is 0.875 and the eased share about
    // 0.957, so y is 88 + 2 * 0.957 = 89.91, still inside the tolerance.
    EXPECT_NEAR(last.x, 99.0f, 0.2f) << "4.5 s of 1.1 * k * deltaY to the right";
    EXPECT_NEAR(last.y, 90.0f, 0.2f) << "and k * deltaY up";
    // Key 45 is 44 steps past the fully shown key 1; at 1/49 a step, 5/49 or about 0.102 is left.
    EXPECT_NEAR(lastAlpha, 1.0f - 44.0f / 49.0f, 0.01f);
    EXPECT_EQ(Position(0), (engine::Vec3{0, 0, 0})) << "then it starts again";
    EXPECT_EQ(Alpha(0), 0.0f);
}

TEST_F(IdleLabelsTest, LabelsStartOneAfterAnotherAndStayHiddenUntilTheirTurn) {
    script->InitItems();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Alpha(i), 0.0f) << "label " << i << " is hidden at once";
    }
    Frame(1.0);
    EXPECT_GT(Position(0).y, 0.0f);
    EXPECT_EQ(Position(1).y, 0.0f);
    Frame(0.6);  // 1.6 s: the second has started, from the beginning of its path
    // The label's start falls inside the long frame, but no part of that frame is credited to its
    // path. It takes the next frame to lift it off 0.
    EXPECT_EQ(Position(1).y, 0.0f);
    Frame(0.1);
    EXPECT_GT(Position(1).y, 0.0f);
    EXPECT_EQ(Position(2).y, 0.0f);
    Frame(1.4);  // 3.1 s: the third too
    Frame(0.1);
    EXPECT_GT(Position(2).y, 0.0f);
    EXPECT_GT(Position(0).y, Position(1).y);
    EXPECT_GT(Position(1).y, Position(2).y);

    script->InitItems();  // a restart runs each label once, not twice
    Frame(0.1);
    // 3.2 s have passed since the first start, so a surviving old run would hold label 0 near y =
    // 64 and label 1 above 0.
    EXPECT_NEAR(Position(0).y, 2.0f, 1e-4);
    EXPECT_EQ(Position(1).y, 0.0f);
}

TEST_F(IdleLabelsTest, TimeModSpeedsTheCycleAndDeltaYScalesThePath) {
    script->timeMod = 2.0f;
    script->deltaY = 0.5f;
    script->InitItems();
    Frame(0.1);
    // 0.1 s * 2 is 0.2 s of path, which is k = 2: y = 2 * 0.5 = 1.0 and x = 1.1 * 1.0.
    EXPECT_NEAR(Position(0).y, 1.0f, 1e-4) << "0.1 s at double speed is the third key";
    EXPECT_NEAR(Position(0).x, 1.1f, 1e-4);
}

TEST_F(IdleLabelsTest, TheIdleTemplateStartsItsLabelsByItself) {
    // The types are registered before the template is instantiated, because the loader has to find
    // a component for each type name in the JSON.
    engine::ui::UiComponentTypes::Register();
    engine::ComponentRegistry::Register<engine::Animator>("Animator");
    BaseComponentTypes::Register();
    const auto bytes = ReadTestFile("assets/startup/templates/BaseIdle.json");
    const std::string text(bytes.begin(), bytes.end());
    auto prefab = engine::Template::Parse("BaseIdle", text);
    ASSERT_NE(prefab, nullptr);
    auto* object = engine::TemplateLoader::Instantiate(*prefab);
    ASSERT_NE(object, nullptr);
    auto* labels = object->GetComponent<BaseBuildingIdleAnimationScript>();
    ASSERT_NE(labels, nullptr);
    ASSERT_EQ(labels->uguis.size(), 3u);
    // Two frames, so that a cycle started during the first still has a whole frame in which to
    // move.
    Frame(0.1);
    Frame(0.1);
    EXPECT_GT(labels->uguis[0]->color().a, 0.5f) << "the first label shows without anyone calling it";
    EXPECT_GT(labels->uguis[0]->gameObject()->transform().localPosition.y, 0.0f);
}

TEST_F(IdleLabelsTest, OverAMapTheLabelsCanvasDrawsWithTheMapCamera) {
    auto* map = engine::SceneObject::Create("MapCamera");
    engine::Runtime::BeginActivationBatch();
    auto* camera = map->AddComponent<engine::Camera>();
    // The map camera is complete before the canvas below is activated, so it can be found at that
    // moment.
    map->AddComponent<MainCameraScript>()->mainCamera = camera;
    engine::Runtime::EndActivationBatch();

    auto* over = engine::SceneObject::Create("IdleOverMap");
    engine::Runtime::BeginActivationBatch();
    auto* canvas = over->AddComponent<engine::ui::Canvas>();
    // Set before the idle script is added: the check at the end shows that switching on
    // overrideSorting leaves this order alone.
    canvas->SetSortingOrder(7);
    // This script gets no labels, so the canvas set-up has to work with an empty list.
    over->AddComponent<BaseBuildingIdleAnimationScript>();
    engine::Runtime::EndActivationBatch();
    EXPECT_EQ(canvas->worldCamera(), camera);
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingOrder(), 7);
}

}  // namespace
