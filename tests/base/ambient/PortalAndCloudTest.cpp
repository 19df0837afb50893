// The portal's breathing glow and the drifting clouds.
#include "AmbientFixture.hpp"
#include "base/base/BasePortalAnimationScript.hpp"
#include "base/base/SingleCloudScript.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/world2d/ParticleSystem.hpp"
#include "framework/sprites/AnimationRandom.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

// Runs the portal and cloud scripts frame by frame and checks both exact steps and random draws.
// The glow is counted in frames, one hundredth of opacity at a time, while sparks and clouds are
// measured in seconds. Tests that depend on random draws seed AnimationRandom first, so the draws
// repeat from run to run. Both fixtures keep pointers to the objects they build, and the cloud
// fixture has already run one frame when a test body begins.
class PortalTest : public AmbientFixture {
protected:
    void SetUp() override {
        AmbientFixture::SetUp();
        portal = engine::SceneObject::Create("Portal");
        auto* glowObject = engine::SceneObject::Create("Glow", portal);
        glow = glowObject->AddComponent<engine::ui::Image>();
        sparks = engine::SceneObject::Create("Sparks", portal)->AddComponent<engine::ParticleSystem>();
        // With the system's own emission off, a rise in the particle count can be put down to the
        // portal script.
        sparks->emission().SetEnabled(false);
        // A life of 0.2 s is far shorter than the 5 s between bursts. The count is therefore back
        // at 0 before the next burst, and count - last is that burst's whole size.
        sparks->main().SetStartLifetime({0.2f, 0.2f});
        engine::Runtime::BeginActivationBatch();
        auto* script = portal->AddComponent<BasePortalAnimationScript>();
        // Both references are set before the batch closes, so the script has them when it becomes
        // active.
        script->glowImage = glow;
        script->particle = sparks;
        engine::Runtime::EndActivationBatch();
    }
    // The glow's opacity in hundredths now and after each of count frames.
    std::vector<int> Levels(int count) {
        // The first entry is read before any frame runs, so levels[i] is the level after i frames
        // and the list has count + 1 entries.
        std::vector<int> levels{Level()};
        for (int i = 0; i < count; ++i) {
            Frame(0.016);
            levels.push_back(Level());
        }
        return levels;
    }
    // Adding a half rounds to the nearest hundredth. Without it a sum of small float steps such as
    // 0.5999 would be cut to 59.
    int Level() const { return static_cast<int>(glow->color().a * 100.0f + 0.5f); }

    engine::SceneObject* portal = nullptr;
    engine::ui::Image* glow = nullptr;
    engine::ParticleSystem* sparks = nullptr;
};

TEST_F(PortalTest, SparksFlyOffEveryFiveToFifteenSecondsInBurstsOfThreeToSix) {
    AnimationRandom::Seed(3);
    std::vector<double> bursts;
    std::vector<int> sizes;
    int last = 0;
    double now = 0.0;
    for (int i = 0; i < 60 * 120; ++i) {  // two minutes in frames of 1/60 s
        Frame(1.0 / 60.0);
        now += 1.0 / 60.0;
        const int count = sparks->particleCount();
        // Falls in the count are sparks dying and are passed over.
        if (count > last) {
            bursts.push_back(now);
            sizes.push_back(count - last);
        }
        last = count;
    }
    // Two minutes hold 120 / 15 = 8 bursts at the longest pause and 120 / 5 = 24 at the shortest.
    ASSERT_GE(bursts.size(), 8u);
    EXPECT_LE(bursts.size(), 24u);
    EXPECT_GE(bursts[0], 5.0 - 1e-6);
    for (size_t i = 1; i < bursts.size(); ++i) {
        const double pause = bursts[i] - bursts[i - 1];
        // A burst is noticed at the end of a frame, so pauses are rounded to frames; 0.05 s allows
        // for three of them.
        EXPECT_GE(pause, 5.0 - 0.05) << i;
        EXPECT_LE(pause, 15.0 + 0.05) << i;
    }
    EXPECT_EQ(*std::min_element(sizes.begin(), sizes.end()) >= 3, true);
    EXPECT_EQ(*std::max_element(sizes.begin(), sizes.end()) <= 6, true);
    EXPECT_NE(*std::min_element(sizes.begin(), sizes.end()), *std::max_element(sizes.begin(), sizes.end()))
        << "the count is drawn each time";
}

TEST_F(PortalTest, GlowRisesToPointSixThenBreathesBetweenPointTwoAndPointSix) {
    const auto levels = Levels(1000);
    EXPECT_EQ(levels[0], 0);
    // Up from 0 to 60 takes 60 frames, down to 20 another 40 (frame 100), and up again another 40
    // (frame 140). A full breath is thus 80 frames.
    EXPECT_EQ(levels[60], 60) << "one hundredth a frame up to 0.6";
    EXPECT_EQ(levels[100], 20) << "then down to 0.2";
    EXPECT_EQ(levels[140], 60) << "and up again";
    // The first rise is left out, since it begins at 0, below the lower limit of the breathing.
    const auto after = std::vector<int>(levels.begin() + 60, levels.end());
    EXPECT_EQ(*std::min_element(after.begin(), after.end()), 20) << "never below 0.2 after the first rise";
    EXPECT_EQ(*std::max_element(levels.begin(), levels.end()), 60);
    for (size_t i = 1; i < levels.size(); ++i) {
        // The difference must be exactly one, at the turning points too: the glow neither rests at
        // 60 or 20 for a frame nor steps past them.
        ASSERT_EQ(std::abs(levels[i] - levels[i - 1]), 1) << "frame " << i;
    }
    EXPECT_EQ(glow->color().r, 1.0f);
    EXPECT_EQ(glow->color().b, 1.0f);
}

TEST_F(PortalTest, GlowStartsAgainFromDarkEachTimeThePortalShows) {
    // 60 frames up and 20 down leave the level at 40, so a glow that merely carried on would not
    // read 0 below.
    Levels(80);
    portal->SetActive(false);
    Frame(0.016);
    portal->SetActive(true);
    // The first level is read before another frame runs, so the reset has to happen during
    // activation itself.
    const auto levels = Levels(60);
    EXPECT_EQ(levels[0], 0);
    EXPECT_EQ(levels[60], 60);
}

// A clouds area 1000 wide: the path runs from -900 to 900.
class CloudTest : public AmbientFixture {
protected:
    void SetUp() override {
        AmbientFixture::SetUp();
        AnimationRandom::Seed(7);
        auto* area = engine::SceneObject::Create("Clouds");
        engine::ui::RectTransform::Of(area)->SetSizeDelta({1000, 0});
        object = engine::SceneObject::Create("Cloud", area);
        rect = engine::ui::RectTransform::Of(object);
        rect->SetSizeDelta({120, 40});
        rect->SetAnchoredPosition({100, 10});
        cloud = object->AddComponent<SingleCloudScript>();
        // Equal ends leave the random draw one possible result, which makes the positions in the
        // first test predictable.
        cloud->speed = {50, 50};
        cloud->bordersY = {-30, 20};
        // This frame initialises the cloud and also makes its first step, from x = 100 to 105.
        Frame(0.1);
    }
    engine::Vec2 Position() const { return object->transform().localPosition.xy(); }
    // Frames of 0.1 s until the cloud has been put back at the left end; false after limit frames.
    bool RunUntilNewPass(int limit = 1000) {
        for (int i = 0; i < limit; ++i) {
            Frame(0.1);
            // The frame that puts the cloud back must not also move it: a step of 50 * 0.1 = 5
            // would exceed the tolerance. At speed 50 the 1800 units take about 360 frames, well
            // under the default limit.
            if (Position().x <= cloud->bordersX.x + 0.01f) {
                return true;
            }
        }
        return false;
    }

    engine::SceneObject* object = nullptr;
    engine::ui::RectTransform* rect = nullptr;
    SingleCloudScript* cloud = nullptr;
};

TEST_F(CloudTest, FirstPassStartsWhereTheScenePutTheCloudAndHeadsRightAtItsHeight) {
    EXPECT_TRUE(cloud->inited);
    EXPECT_EQ(cloud->bordersX, (engine::Vec2{-900, 900}));
    EXPECT_EQ(cloud->target, (engine::Vec2{900, 10}));
    EXPECT_EQ(cloud->currentSpeed, 50.0f);
    const engine::Vec2 start = Position();
    EXPECT_NEAR(start.x, 105, 0.01) << "one frame of 0.1 s at 50 a second";
    EXPECT_NEAR(start.y, 10, 0.01);
    Frame(0.1);
    EXPECT_NEAR(Position().x, 110, 0.01);
}

TEST_F(CloudTest, EachLaterPassStartsLeftAtARandomHeightAndEndsWhereTheLastEnded) {
    // every pass ends at the height of the one before, so all of them at the height the scene gave
    const engine::Vec2 end{900, 10};
    std::set<float> mirrors;
    std::set<int> heights;
    for (int pass = 0; pass < 12; ++pass) {
        ASSERT_TRUE(RunUntilNewPass()) << "pass " << pass;
        const engine::Vec2 start = Position();
        EXPECT_GE(start.y, -30.0f);
        EXPECT_LE(start.y, 20.0f);
        // Cutting to whole numbers makes heights that differ only by a fraction usually count as
        // one.
        heights.insert(static_cast<int>(start.y));
        EXPECT_EQ(cloud->target.x, end.x);
        EXPECT_NEAR(cloud->target.y, end.y, 0.05f);
        // Mirroring flips the sign of the x scale only; y has to stay 1, or the cloud would hang
        // upside down.
        const float scale = rect->localScale().x;
        EXPECT_TRUE(scale == 1.0f || scale == -1.0f) << scale;
        mirrors.insert(scale);
        EXPECT_EQ(rect->localScale().y, 1.0f);
    }
    EXPECT_EQ(mirrors.size(), 2u) << "mirrored and not, by chance";
    EXPECT_GT(heights.size(), 4u) << "each pass starts at its own height";
}

TEST_F(CloudTest, SpeedOfEachPassIsDrawnFromItsRange) {
    // The first pass has already drawn its speed of 50. The new range shows from the next pass on,
    // which is why currentSpeed is read after RunUntilNewPass.
    cloud->speed = {10, 400};
    std::set<int> speeds;
    for (int pass = 0; pass < 8; ++pass) {
        // At the slowest speed of 10 a pass takes about 180 s or 1800 frames, more than the
        // default limit of 1000.
        ASSERT_TRUE(RunUntilNewPass(4000));
        EXPECT_GE(cloud->currentSpeed, 10.0f);
        EXPECT_LE(cloud->currentSpeed, 400.0f);
        speeds.insert(static_cast<int>(cloud->currentSpeed));
        const engine::Vec2 before = Position();
        Frame(0.1);
        // The path slants from the start height to the target height, so the speed is compared
        // with the length of the step and not with its x part.
        EXPECT_NEAR((Position() - before).Length(), cloud->currentSpeed * 0.1f, 0.01f)
            << "moves by its speed times the frame time";
    }
    EXPECT_GT(speeds.size(), 4u);
}

}  // namespace
