// What only the map's frame animation does: atlas frames in name order, the static and animated layers, the
// delay after the first frame, the frame it stops at, actions on frames, random pauses between cycles and
// its debug label; and both components as templates name them.
#include "SpriteAnimationFixture.hpp"
#include "engine/templates/Template.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "framework/sprites/AnimationRandom.hpp"
#include "framework/sprites/SpriteComponentTypes.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Renderer = SpriteRendererAnimationComponent;

class RendererAnimationTest : public AnimationTest<Renderer> {};

// One way of giving frames to the renderer, with the layer and the number of frames expected
// afterwards. An empty optional leaves that step out, which differs from "Default", a layer that
// was set and must be kept.
struct LayerCase {
    const char* name;
    // The part of the address after '#': a plain name asks for a single sprite here, the "atlas:"
    // prefix for the frames of an atlas.
    std::string asset;
    std::optional<std::string> setLayer;     // SetLayer before the frames arrive
    std::optional<std::string> presetLayer;  // the renderer's own layer
    std::string layer;
    size_t frames;  // 0: a still sprite
};

// WithParamInterface adds just the parameter, since the fixture is already a Test; TestWithParam
// would bring in that base a second time.
class RendererLayerTest : public RendererAnimationTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(RendererLayerTest, TheFramesChooseTheLayerUnlessOneWasSet) {
    const auto& c = GetParam();
    AddLoader();
    // Both ways of setting a layer come before SetUrl, because the arriving frames choose a layer
    // only where none was set.
    if (c.presetLayer) {
        graphic->SetSortingLayerName(*c.presetLayer);
    }
    if (c.setLayer) {
        anim->SetLayer(*c.setLayer);
    }
    anim->SetUrl(AnimUrl(c.asset));
    ASSERT_TRUE(FramesUntil([&] { return anim->GetSprite() != nullptr; }));
    EXPECT_EQ(graphic->sortingLayerName(), c.layer);
    EXPECT_EQ(anim->animSpritesList().size(), c.frames);
    EXPECT_EQ(anim->IsAnimating(), c.frames > 1);
}

// The last case shows the order of precedence: four frames would choose Prov_Object_Anim, but the
// renderer's own Prov_Object_Static stands. The name of a case becomes part of the test's name, so
// it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererLayerTest,
    ::testing::Values(
        LayerCase{"OneFrameAtlasIsStatic", "atlas:flag", {}, {}, "Prov_Object_Static", 0},
        LayerCase{"SingleSpriteIsStatic", "still", {}, {}, "Prov_Object_Static", 0},
        LayerCase{"CycleIsAnimated", "atlas:walk", {}, {}, "Prov_Object_Anim", 4},
        LayerCase{
            "SetLayerIsKept", "atlas:walk", "Prov_Object_Anim_Moving", {}, "Prov_Object_Anim_Moving", 4},
        LayerCase{"SetDefaultLayerIsKept", "still", "Default", {}, "Default", 0},
        LayerCase{
            "RenderersOwnLayerIsKept", "atlas:walk", {}, "Prov_Object_Static", "Prov_Object_Static", 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererAnimationTest, AtlasFramesCycleInNameOrderWithTheStartDelayOnTheFirstFrame) {
    AddLoader();
    int actions = 0;
    // A second component does the loading, as frames run for an unknown time meanwhile. anim stays
    // unused and can start its timed run from zero.
    auto* walker = std::get<2>(Make("Walker"));
    walker->SetUrl(AnimUrl("atlas:walk"), [&] { ++actions; });
    ASSERT_TRUE(FramesUntil([&] { return walker->animSpritesList().size() == 4; }));
    std::vector<std::string> names;
    for (const auto& frame : walker->animSpritesList()) {
        names.push_back(frame->name);
    }
    // The atlas stores its frames as f2, f0, f3, f1, so this order comes from sorting by name.
    EXPECT_EQ(names, (std::vector<std::string>{"f0", "f1", "f2", "f3"}));
    EXPECT_EQ(actions, 1);

    anim->timeDelta = 0.5f;
    anim->circleDelay = 2.0f;
    anim->EnableAnimation(walker->animSpritesList(), 1.0f);
    // f0 for the start delay, then each 0.5 s, f0 for the pause after the cycle
    const std::vector<std::string> expected = {"f0", "f0", "f0", "f0", "f1", "f1", "f2", "f2", "f3", "f3",
                                               "f0", "f0", "f0", "f0", "f0", "f0", "f0", "f0", "f1", "f1"};
    // At 0.25 s an entry, f0 holds for 4 entries (the 1 s start delay), f1 to f3 take 2 each, and
    // f0 returns for 8 (the 2 s pause). f1 is due again at entry 18, or 4.5 s, so the start delay
    // is not repeated after the wrap.
    EXPECT_EQ(Record(expected.size(), 0.25), expected);

    anim->EnableAnimation(Frames(4, "g"), 0.0f);
    EXPECT_EQ(anim->startDelay, 1.0f) << "no delay given keeps the stored one";
}

TEST_F(RendererAnimationTest, StopsWithTheStopFrameVisibleAfterItsAction) {
    std::vector<int> shownAtAction;
    anim->timeDelta = 0.5f;
    anim->AddAnimationAction(2, [&] { shownAtAction.push_back(2); });
    // The value -1 marks the action that must be replaced, so it may not appear in any comparison
    // below.
    anim->AddAnimationAction(0, [&] { shownAtAction.push_back(-1); });
    anim->AddAnimationAction(0, [&] { shownAtAction.push_back(0); });  // replaces the first
    anim->StopAnimationAtSprite(2);
    anim->SetSprites(Frames(4));
    Frame(0.0);
    // Ten seconds leave ample time to run past f2, so finding it at the end shows that the cycle
    // stopped there.
    for (int i = 0; i < 20; ++i) {
        Frame(0.5);
    }
    EXPECT_EQ(Shown(), "f2");
    EXPECT_FALSE(anim->IsAnimating());
    EXPECT_EQ(shownAtAction, std::vector<int>{2}) << "frame 0's action runs only when a cycle wraps";

    anim->StopAnimationAtSprite(-1);
    // With the stop frame back at -1, the next set runs through frame 2 without ending there.
    anim->stopAtSprite = -1;
    anim->SetSprites(Frames(4, "g"));
    // The six pictures listed below come from SetSprites, this zero-length frame and the four
    // half-second ones. They add 0 at the first g0, 2 at g2 and 0 at the second g0 to the 2
    // recorded before.
    Frame(0.0);
    for (int i = 0; i < 4; ++i) {
        Frame(0.5);
    }
    // the next set goes on from the frame after the stop frame: g3, g0, g1, g2, g3, g0
    EXPECT_EQ(shownAtAction, (std::vector<int>{2, 0, 2, 0})) << "after the stop, actions run on every pass";
    anim->StopAnimationAtSprite(-1);
    EXPECT_FALSE(anim->IsAnimating()) << "a negative frame stops at once";
    const auto shown = Shown();
    Frame(2.0);
    EXPECT_EQ(Shown(), shown);

    anim->ClearAnimationActions();
    // The four entries so far are 2, 0, 2, 0. Another four seconds of cycling must add none.
    anim->SetSprites(Frames(4));
    Frame(0.0);
    for (int i = 0; i < 8; ++i) {
        Frame(0.5);
    }
    EXPECT_EQ(shownAtAction.size(), 4u) << "cleared actions run no more";
}

TEST_F(RendererAnimationTest, AFrameActionMayStopOrReplaceTheCycle) {
    anim->timeDelta = 0.5f;
    // The action runs in the middle of the cycle's own step, so the component must take account of
    // the stop when the action returns and not go on to f2.
    anim->AddAnimationAction(1, [&] { anim->StopAnimationAtSprite(-1); });
    anim->SetSprites(Frames(3));
    Frame(0.0);
    Frame(0.5);
    EXPECT_EQ(Shown(), "f1");
    EXPECT_FALSE(anim->IsAnimating());
    Frame(2.0);
    EXPECT_EQ(Shown(), "f1");

    anim->ClearAnimationActions();
    // This set has only the frames 0 and 1, so the action on frame 2 cannot fire again after the
    // replacement.
    const auto next = Frames(2, "g");
    anim->AddAnimationAction(2, [&] { anim->SetSprites(next); });
    anim->SetSprites(Frames(3));
    for (int i = 0; i < 6; ++i) {
        Frame(0.5);
    }
    EXPECT_EQ(anim->animSpritesList(), next);
    EXPECT_TRUE(anim->IsAnimating());
    anim->ClearAnimationActions();
    anim->AddAnimationAction(0, [&] { engine::Object::Destroy(object); });
    // The raw pointers object and anim may not be used once the action has destroyed the object.
    // The Ref can still be asked, and gives null by then.
    const engine::Ref<engine::SceneObject> alive(object);
    for (int i = 0; i < 6; ++i) {
        Frame(0.5);
    }
    EXPECT_EQ(alive.Get(), nullptr) << "an action may destroy the animated object";
}

TEST_F(RendererAnimationTest, RandomPausesBetweenCyclesLastUpToThreeSeconds) {
    // A fixed seed makes the drawn pauses the same on each run.
    AnimationRandom::Seed(7);
    anim->timeDelta = 0.1f;
    anim->circleDelay = 1.0f;
    anim->randomCircleDelayTime = true;
    anim->SetSprites(Frames(2));
    // the time f0 stays after each wrap
    std::vector<double> pauses;
    // Negative until the first wrap, so the time f0 shows before the first cycle is not counted as
    // a pause.
    double heldSince = -1.0;
    std::string last = Shown();
    // A cycle lasts at most about 3.1 s, the longest pause plus 0.1 s for f1, so six take under 19
    // s. The 4000 steps of 0.01 s allow 40 s and end the loop if the cycle hangs.
    for (int step = 0; step < 4000 && pauses.size() < 6; ++step) {
        Frame(0.01);
        const auto now = Shown();
        if (now == last) {
            continue;
        }
        if (now == "f0") {
            heldSince = engine::Time::time();
        } else if (heldSince >= 0.0) {
            pauses.push_back(engine::Time::time() - heldSince);
        }
        last = now;
    }
    ASSERT_EQ(pauses.size(), 6u);
    for (double pause : pauses) {
        // The start and the end of a pause are each seen up to one 0.01 s step late, hence the
        // 0.02 s of slack.
        EXPECT_LE(pause, 3.0 + 0.02);
    }
    EXPECT_NE(*std::min_element(pauses.begin(), pauses.end()),
              *std::max_element(pauses.begin(), pauses.end()))
        << "the pause is drawn anew each cycle";
}

TEST_F(RendererAnimationTest, TheDebugLabelShowsTheFrameCountAndTimeAndIsReplacedNotPiledUp) {
    // The template names UI::Text by string, so the type has to be registered before the template
    // is used.
    engine::ui::UiComponentTypes::Register();
    auto label =
        engine::Template::Parse("Debug", R"({"name": "Debug", "components": [{"type": "UI::Text"}]})");
    ASSERT_NE(label, nullptr);
    anim->timeDelta = 0.5f;
    anim->SetSprites(Frames(4), label);
    ASSERT_NE(anim->text.Get(), nullptr);
    EXPECT_EQ(anim->text->parent(), object);
    // The text is the number of frames followed by timeDelta.
    EXPECT_EQ(anim->text->GetComponent<engine::ui::Label>()->text(), "4, dt: 0.5");

    anim->SetSprites(Frames(2), label);
    // The frame lets the replaced label go before the children are counted; a label left behind
    // would make two.
    Frame();
    EXPECT_EQ(object->children().size(), 1u);
    EXPECT_EQ(anim->text->GetComponent<engine::ui::Label>()->text(), "2, dt: 0.5");
}

TEST_F(RendererAnimationTest, TemplatesNameBothComponentsWithTheirTimings) {
    engine::ui::UiComponentTypes::Register();
    // The sprite components need their own registration beside the UI types, since the template
    // names both kinds.
    SpriteComponentTypes::Register();
    auto t = engine::Template::Parse("Anims", R"({"name": "Anims", "children": [
        {"name": "Map", "components": [{"type": "World2D::SpriteRenderer"},
            {"type": "SpriteRendererAnimationComponent", "timeDelta": 0.1, "startDelay": 0.3,
             "circleDelay": 2, "randomCircleDelayTime": true, "initLayer": "Prov_Object_Anim_Moving"}]},
        {"name": "Ui", "components": [{"type": "UI::Image"},
            {"type": "SpriteAnimationComponent", "timeDelta": 0.3, "circleDelay": 1.5}]}]})");
    ASSERT_NE(t, nullptr);
    auto* root = engine::TemplateLoader::Instantiate(*t);
    ASSERT_NE(root, nullptr);
    auto* map = root->Find("Map")->GetComponent<Renderer>();
    ASSERT_NE(map, nullptr);
    EXPECT_FLOAT_EQ(map->timeDelta, 0.1f);
    EXPECT_FLOAT_EQ(map->startDelay, 0.3f);
    EXPECT_FLOAT_EQ(map->circleDelay, 2.0f);
    EXPECT_TRUE(map->randomCircleDelayTime);
    // initLayer is checked on the SpriteRenderer: it takes effect there at once, before any frames
    // have been given.
    EXPECT_EQ(root->Find("Map")->GetComponent<engine::SpriteRenderer>()->sortingLayerName(),
              "Prov_Object_Anim_Moving");
    auto* ui = root->Find("Ui")->GetComponent<SpriteAnimationComponent>();
    ASSERT_NE(ui, nullptr);
    EXPECT_FLOAT_EQ(ui->timeDelta, 0.3f);
    EXPECT_FLOAT_EQ(ui->circleDelay, 1.5f);

    // Components built directly, with neither a template nor an object, show the defaults that a
    // template overrides.
    EXPECT_FLOAT_EQ(Renderer().timeDelta, 1.0f / 24.0f) << "24 frames a second unless set";
    EXPECT_FLOAT_EQ(SpriteAnimationComponent().timeDelta, 0.2f) << "5 frames a second unless set";
}

}  // namespace
