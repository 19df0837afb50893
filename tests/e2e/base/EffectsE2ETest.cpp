// The real client against devserver with the built bundles: a collection flies its particles to the
// counter, which counts up (screenshot with the particles in flight), and a construction site that ends
// plays its dust bursts (screenshot) and asks for the cell's new state.
#include "base/base/BaseBuildingCellScript.hpp"
#include "base/base/BaseScript.hpp"
#include "base/base/BuildAnimationScript.hpp"
#include "base/base/CollectResourcesAnimationScript.hpp"
#include "base/base/ResourcesGroupCanvasScript.hpp"
#include "engine/world2d/ParticleSystem.hpp"
#include "tests/e2e/E2EClient.hpp"

#include <cstdlib>

namespace {

// Near one colour: the particles' opaque cores over the map.
auto Near(int r, int g, int b, int tolerance) {
    // Each channel has to pass on its own. With r = 0xE6 (230) and a tolerance of 10, red may lie
    // from 220 to 240; a pixel with one channel outside its range is not counted, however close
    // the others are.
    return [=](engine::Color32 c) {
        return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
               std::abs(c.b - b) <= tolerance;
    };
}

// There is no SetUp here because one test changes the scenario text before the server loads it.
// Start takes that text and brings up the server first, then the client, which needs the server's
// port.
class EffectsE2ETest : public e2e::ClientTest {
protected:
    void Start(const std::string& scenario) {
        options.bundles = e2e::BuiltBundles().string();
        Dev::DevServerOptions serverOptions;
        serverOptions.httpRoot = e2e::BuiltBundles().string();
        StartServerWith(scenario, serverOptions);
        StartClient();
    }
    // The raw text keeps the file's own spacing, which the "timeLeft" replacement below matches
    // on. FoldedScenario would parse and serialize it again, dropping the space after the colon.
    std::string Scenario() const {
        return e2e::Read(e2e::fs::path(CLIENT_SOURCE_DIR) / "tools/devserver/scenarios/base.json");
    }
};

TEST_F(EffectsE2ETest, CollectionFliesToTheCounterWhichCountsUp) {
    Start(Scenario());
    ASSERT_TRUE(InReadyBase());
    auto* controller = Find<Base::BaseScript>();
    auto* counters = Find<ResourcesGroupCanvasScript>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(counters, nullptr);
    auto* mine = controller->cells.at(1);
    auto* sign = mine->buildingState.second.Get() ? mine->buildingState.second->Find("Collect") : nullptr;
    ASSERT_NE(sign, nullptr);
    // Read before the tap, since every later check measures the counter's rise from this value.
    const std::int64_t before = counters->currentView.at(ResourcesGroupCanvasScript::ORE_KEY).value;
    Tap(sign);
    UI::CollectResourcesAnimationScript* effect = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        // Looked up on each frame because the effect appears only some time after the tap. It is
        // also gone by the end of the test, so the later wait searches again and does not use this
        // pointer.
        effect = Find<UI::CollectResourcesAnimationScript>();
        return effect != nullptr && effect->GetParticlesAmount() > 0;
    })) << "no particles emitted";
    RunFor(0.3);
    auto frame = Screenshot("collect.png", "BASE_COLLECT_SCREENSHOT");
    ASSERT_NE(frame, nullptr);
    EXPECT_GT(e2e::CountPixels(*frame, Near(0xE6, 0xC0, 0x80, 10)), 150) << "no particles drawn";
    ASSERT_TRUE(RunUntil([&] {
        return counters->currentView.at(ResourcesGroupCanvasScript::ORE_KEY).value >= before + 100;
    })) << "the counter did not count up";
    // A tenth of 1,005 in whole numbers is 100, so a rise of 100 or 300 leaves 0, while the full
    // 1,005 would leave 5. The check therefore comes straight after the wait, with no frames run
    // in between.
    EXPECT_EQ((counters->currentView.at(ResourcesGroupCanvasScript::ORE_KEY).value - before) % 100, 0)
        << "steps of a tenth of 1,005";
    ASSERT_TRUE(RunUntil([] { return Find<UI::CollectResourcesAnimationScript>() == nullptr; }))
        << "the effect did not end";
    EXPECT_TRUE(RunUntil([&] {
        // Ten steps of 100 reach only 1,000, so equality here also needs the remaining 5.
        return counters->currentView.at(ResourcesGroupCanvasScript::ORE_KEY).value == before + 1005;
    })) << "the counter ends on the server's amount";
}

TEST_F(EffectsE2ETest, FinishedConstructionBurstsItsDust) {
    // the barracks' construction ends a second after the base shows
    Start(e2e::ReplaceAll(Scenario(), "\"timeLeft\": 60000", "\"timeLeft\": 2500"));
    ASSERT_TRUE(InReadyBase());
    auto* site = Find<Base::BuildAnimationScript>();
    ASSERT_NE(site, nullptr);
    engine::Ref<engine::ParticleSystem> dust = site->particle.Get();
    ASSERT_TRUE(dust);
    // The reference is tested before each read of the count, so an empty one means "no bursts
    // yet".
    ASSERT_TRUE(RunUntil([&] { return dust && dust->particleCount() >= 800; }, 10.0)) << "no bursts";
    auto frame = Screenshot("dust.png", "BASE_DUST_SCREENSHOT");
    ASSERT_NE(frame, nullptr);
    // The wider tolerance of 24 lets red run from 192 to 240 around 0xD8 (216).
    EXPECT_GT(e2e::CountPixels(*frame, Near(0xD8, 0xCC, 0xB4, 24)), 2000) << "no dust drawn";
    EXPECT_TRUE(RunUntil([&] { return Count(2, 2004) == 1; })) << "the cell's new state was not asked";
}

}  // namespace
