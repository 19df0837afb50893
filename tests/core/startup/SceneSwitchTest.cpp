/*
 * Follows scene switches from the request to the report sent to the server. Each test calls Load,
 * steps frames by hand through the shared fixture, and then reads the progress flag, the loading
 * events, the overlay count and the recorded envelopes. Leaving LoadScene needs no cover, while
 * leaving another scene first waits for an overlay to close over it. Requests made during a switch
 * wait their turn, and refused or failed ones must leave the current scene usable.
 */
#include "StartupFixture.hpp"

namespace StartupTests {

using SceneSwitchTest = StartupFixture;

TEST_F(SceneSwitchTest, LeavingTheLoadSceneNeedsNoOverlayAndReportsTheChange) {
    SceneExtension::Load(SCENE::BASE());
    EXPECT_TRUE(SceneExtension::IsSceneLoadInProgress());
    EXPECT_EQ(OverlayCount(), 0u);
    FinishSwitches();
    EXPECT_EQ(SCENE::Current(), SCENE::BASE());
    EXPECT_TRUE(SCENE::Ready());
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Base");
    // A switch gives one pair of events, true at its start and false at its end, so the later
    // tests count two per switch.
    EXPECT_EQ(loadingEvents, (std::vector<bool>{true, false}));
    EXPECT_EQ(Sent(COMMAND_FAMILY::TUTORIAL, 16002), std::vector<std::string>{R"("Base")"});
    EXPECT_EQ(SceneChanges(), std::vector<std::string>{R"([3,["LoadScene","Base"]])"});
}

TEST_F(SceneSwitchTest, LeavingAnyOtherSceneCoversItUntilTheNextIsReady) {
    SceneExtension::Load(SCENE::BASE());
    FinishSwitches();
    SceneExtension::Load(SCENE::WORLD());
    Frame();
    ASSERT_EQ(OverlayCount(), 1u);
    Frame();
    // The two events belong to the earlier switch to Base. The switch to World has shown its
    // overlay but may not start loading before the 0.2 s cover animation is over.
    EXPECT_EQ(loadingEvents.size(), 2u) << "nothing loads while the overlay is still covering";
    FinishSwitches();
    EXPECT_EQ(loadingEvents.size(), 4u);
    // Eight frames of 0.05 s are 0.4 s, enough for the 0.2 s uncover animation, after which the
    // overlay must be gone.
    Frames(8);  // the uncovering part
    EXPECT_EQ(OverlayCount(), 0u);
    EXPECT_EQ(SCENE::Current(), SCENE::WORLD());
    EXPECT_EQ(SceneChanges().back(), R"([3,["Base","World"]])");
}

TEST_F(SceneSwitchTest, RequestDuringASwitchRunsAfterItInTheOrderMade) {
    engine::LogCapture log;
    SceneExtension::Load(SCENE::BASE());
    SceneExtension::Load(SCENE::WORLD());
    SceneExtension::Load(SCENE::PROVINCE());
    // World and Province are both waiting, yet one message is logged: Province is queued behind
    // World and has not begun to wait itself.
    EXPECT_EQ(log.Count("Waiting another scene loading ..."), 1u) << "one waiting request runs at a time";
    // Each call stops at the first moment no load is in progress and then runs one more frame, in
    // which the next queued request can start. Three requests therefore take three calls.
    FinishSwitches();
    FinishSwitches();
    FinishSwitches();
    EXPECT_EQ(SceneChanges(),
              (std::vector<std::string>{R"([3,["LoadScene","Base"]])", R"([3,["Base","World"]])",
                                        R"([3,["World","Province"]])"}));
}

TEST_F(SceneSwitchTest, SceneThatNeverReportsReadyIsUsableAfterSevenSeconds) {
    // Has to happen before the load, because ReadyOnStart looks at the set when the new scene's
    // root starts.
    SilentScenes().insert("Base");
    engine::LogCapture log;
    SceneExtension::Load(SCENE::BASE());
    // After 100 frames of 0.05 s, 5 s have passed and the switch must still be waiting. The 60
    // frames below bring the total to 8 s, past the seven second limit.
    Frames(100, 0.05);  // five seconds
    EXPECT_TRUE(SceneExtension::IsSceneLoadInProgress());
    Frames(60, 0.05);
    EXPECT_FALSE(SceneExtension::IsSceneLoadInProgress());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::ERROR, "Scene wasn`t ready: Base. Loaded broadcasted by time."));
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_TRUE(SCENE::Ready());
}

TEST_F(SceneSwitchTest, ServerSceneDownloadsItsBundlesOnlyTheFirstTime) {
    std::vector<std::vector<std::string>> downloads;
    // Stands in for the downloader: it records the request and ends a frame later. The parameters
    // are taken by value because the coroutine still needs onEnd after its suspension. The list is
    // captured by reference, so the switches must finish inside this test body.
    SceneExtension::services().loadBundles = [&](std::vector<std::string> urls, std::function<void(float)>,
                                                 std::function<void()> onEnd) -> engine::Task {
        downloads.push_back(urls);
        co_await engine::NextFrame{};
        if (onEnd) {
            onEnd();
        }
    };
    // The fixture has already registered Castle with the engine. This entry adds it to the scene
    // registry with one bundle, which makes the first visit download.
    SCENE::AddSceneInfo("Castle", {"Castle", {"sb%http://host/%castle%1"}});
    int ended = 0;
    SceneExtension::Load(SCENE::TryGet("Castle"), {}, {}, [&] { ++ended; });
    FinishSwitches();
    // Castle has to be left first, since an unforced request for the scene on show is refused.
    SceneExtension::Load(SCENE::BASE());
    FinishSwitches();
    SceneExtension::Load(SCENE::TryGet("Castle"), {}, {}, [&] { ++ended; });
    FinishSwitches();
    EXPECT_EQ(downloads, (std::vector<std::vector<std::string>>{{"sb%http://host/%castle%1"}}));
    // The end callback also runs on the second visit, when nothing is downloaded.
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(SCENE::Current()->Name, "Castle");
}

TEST_F(SceneSwitchTest, UnknownSceneLeavesTheOldSceneUsableAndUncovered) {
    SceneExtension::Load(SCENE::BASE());
    FinishSwitches();
    // Marked as downloaded so that the switch skips the bundles and fails at the engine load,
    // where no scene of this name is registered.
    SCENE::AddSceneInfo("Nowhere", {"Nowhere", {}}).Downloaded = true;
    const auto changes = SceneChanges().size();
    engine::LogCapture log;
    SceneExtension::Load(SCENE::TryGet("Nowhere"));
    FinishSwitches();
    Frames(8);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "SCENE is null!! Nowhere"));
    EXPECT_EQ(SCENE::Current(), SCENE::BASE());
    EXPECT_TRUE(SCENE::Ready());
    EXPECT_EQ(OverlayCount(), 0u);
    EXPECT_EQ(SceneChanges().size(), changes) << "a switch that did not happen is not reported";
    // A failed switch must also release the queue, so that the next request goes through normally.
    SceneExtension::Load(SCENE::WORLD());
    FinishSwitches();
    EXPECT_EQ(SCENE::Current(), SCENE::WORLD());
}

// The name becomes the test's suffix, noScene picks the request to make, and log is the error
// expected for it.
struct RefusedCase {
    const char* name;
    bool noScene;
    const char* log;
};

class RefusedSwitchTest : public StartupFixture, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedSwitchTest, RefusedRequestIsLoggedAndChangesNothing) {
    engine::LogCapture log;
    // Right after a registry reset no default scene is set, which gives the "none given" case.
    // LOAD_SCENE is already on show and gives the other.
    SceneExtension::Load(GetParam().noScene ? SCENE::DEFAULT_SCENE() : SCENE::LOAD_SCENE());
    EXPECT_FALSE(SceneExtension::IsSceneLoadInProgress());
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, GetParam().log));
    // A few frames show that the refused request was not merely put off.
    Frames(3);
    EXPECT_EQ(SCENE::Current(), SCENE::LOAD_SCENE());
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, RefusedSwitchTest,
    ::testing::Values(RefusedCase{"NoDefaultSceneYet", true, "Can`t load scene: none given"},
                      RefusedCase{"SceneOnShow", false, "LoadScene : This scene is already loaded!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneSwitchTest, ForcedLoadReloadsTheSceneOnShow) {
    SceneExtension::Load(SCENE::BASE());
    FinishSwitches();
    // The reference turns false once its object is destroyed, which tells a rebuilt scene from one
    // left standing. A raw pointer could not show that.
    engine::Ref<engine::SceneObject> before(engine::SceneManager::GetActiveScene()->roots().front());
    SceneExtension::Load(SCENE::BASE(), {}, {}, {}, true);
    FinishSwitches();
    EXPECT_FALSE(before) << "the scene was built anew";
    EXPECT_EQ(SceneChanges().back(), R"([3,["Base","Base"]])");
}

TEST(SceneRegistryTest, DefaultSceneMustBeRegistered) {
    SCENE::Reset();
    engine::LogCapture log;
    EXPECT_TRUE(SCENE::SetDefaultScene("Base"));
    // A refused name keeps the earlier default instead of clearing it.
    EXPECT_FALSE(SCENE::SetDefaultScene("Atlantis"));
    EXPECT_EQ(SCENE::DEFAULT_SCENE(), SCENE::BASE());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::ERROR, "Default scene Atlantis is not registered; keeping Base"));
    SCENE& added = SCENE::AddSceneInfo("Atlantis", {"Atlantis", {"sb%x%atlantis%1"}});
    // An added scene with bundles starts as not downloaded, whereas the built-in Base counts as
    // downloaded from the start.
    EXPECT_FALSE(added.Downloaded);
    EXPECT_TRUE(SCENE::SetDefaultScene("Atlantis"));
    EXPECT_TRUE(SCENE::BASE()->Downloaded);
    // The registry is static and this test has no fixture to clean up after it.
    SCENE::Reset();
}

}  // namespace StartupTests
