/*
 * Follows bundles from their addresses to the loader's caches, in two ways. A preload takes a list
 * of addresses, downloads what the versioned cache lacks, broadcasts progress from 0 to 1 and then
 * an end event, and reports the downloaded bundles to the server. An on-demand request fetches one
 * bundle, keeps it in assetBundleCache and answers a callback, with a null asset on failure.
 * Further tests cover both at once, the local streaming folder, scene info and a cache folder that
 * is blocked by a file.
 */
#include "AssetManagersFixture.hpp"
#include "core/startup/SCENE.hpp"
#include "core/state/UserBuffer.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Scene.hpp"
#include "framework/assets/AssetBundleEvent.hpp"
#include "tests/engine/assets/LoopbackHttpServer.hpp"

#include <fmt/format.h>

using AssetBundles::ASSET_BUNDLE_EVENT;
using AssetBundles::AssetBundleManager;

namespace {

class BundleLoadingTest : public AssetManagersFixture {
protected:
    void SetUp() override {
        // The base part has to run first, since it creates the recorder these listeners are
        // registered under.
        AssetManagersFixture::SetUp();
        Messenger<float>::AddListener(
            ASSET_BUNDLE_EVENT::ASSET_BUNDLE_LOAD_PROGRESS, [this](float p) { progress.push_back(p); },
            recorder);
        Messenger<>::AddListener(
            ASSET_BUNDLE_EVENT::ASSET_BUNDLES_LOADED, [this] { ++ended; }, recorder);
    }
    // Runs the preload as the server starts it: USER ASSET_BUNDLES through the USER buffer.
    void Preload(const std::vector<std::string>& urls) {
        // Compared with a saved count so that a test can preload twice. The command's data is the
        // url list written as a JSON array.
        const int before = ended;
        UserBuffer buffer;
        buffer.ExecuteCommand(int(USER_COMMAND::ASSET_BUNDLES), engine::json::Write(urls));
        ASSERT_TRUE(FramesUntil([&] { return ended > before; }));
    }

    std::vector<float> progress;
    int ended = 0;
};

TEST_F(BundleLoadingTest, PreloadWeighsBySizeReportsDownloadsAndASecondRunDownloadsNothing) {
    Publish("one", UiBundle("one").Build());
    Publish("two", UiBundle("two").Build());
    // The sizes in the addresses count, not those of the files. 3072 and 1024 bytes become 3 and
    // 1, so the first bundle weighs three quarters and progress passes through 0, 0.75 and 1.
    // These values are exact in a float and can be compared directly.
    const std::vector<std::string> urls{BundleAddress("one", 1, 3072), BundleAddress("two", 1, 1024)};
    Preload(urls);
    ASSERT_GE(progress.size(), 3u);
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_NE(std::find(progress.begin(), progress.end(), 0.75f), progress.end());
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(BundleLoadedTexts(),
              (std::vector<std::string>{Base() + "Android/one#3", Base() + "Android/two#1"}));
    EXPECT_TRUE(cache->Contains("one", 1));
    EXPECT_TRUE(cache->Contains("two", 1));
    EXPECT_TRUE(loader->assetBundleCache.empty()) << "a preload only fills the versioned cache";

    sent.clear();
    progress.clear();
    Preload(urls);
    EXPECT_TRUE(BundleLoadedTexts().empty()) << "served from the cache: nothing downloaded, nothing reported";
    EXPECT_EQ(progress.back(), 1.0f);
}

TEST_F(BundleLoadingTest, BundleLoadedIsSentOnlyForBundlesReallyObtained) {
    // Three outcomes: missing is not served, junk is served but is no bundle, and good is served
    // and valid. Just the last is reported, with 200 / 1024 = 0.1953125.
    std::ofstream(scratch / "http" / "Android" / "junk") << "not a bundle";
    Publish("good", UiBundle("good").Build());
    engine::LogCapture log;
    Preload({BundleAddress("missing", 1, 100), BundleAddress("junk", 1, 100), BundleAddress("good", 1, 200)});
    EXPECT_EQ(BundleLoadedTexts(), (std::vector<std::string>{Base() + "Android/good#0.1953125"}));
    EXPECT_EQ(progress.back(), 1.0f) << "failed bundles still advance the progress";
}

TEST_F(BundleLoadingTest, ABundleListWithoutSizesWeighsBundlesEqually) {
    Publish("one", UiBundle("one").Build());
    Publish("two", UiBundle("two").Build());
    // Without a size part the parser gives 0, so there is nothing to weigh by and the two bundles
    // count half each; the report then ends in "#0".
    Preload({BundleAddress("one"), BundleAddress("two")});
    EXPECT_NE(std::find(progress.begin(), progress.end(), 0.5f), progress.end());
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(BundleLoadedTexts(),
              (std::vector<std::string>{Base() + "Android/one#0", Base() + "Android/two#0"}));
}

TEST(BundleLoadedTextTest, UsesTheInvariantNumberFormat) {
    // 2560 / 1024 = 2.5, written with a point; a whole number gets no decimals, so 2.0 becomes 2.
    AssetBundleInfo info = AssetBundleInfo::FromUrl("ab%files/%ui%3%2560");
    EXPECT_EQ(AssetBundleManager::BundleLoadedText(info), info.url + "#2.5");
    info.size = 2.0f;
    EXPECT_EQ(AssetBundleManager::BundleLoadedText(info), info.url + "#2");
}

TEST_F(BundleLoadingTest, RequestsForOneBundleInTheSameFrameShareOneDownload) {
    LoopbackHttpServer http;
    const auto bytes = UiBundle().Build();
    // The path contains Android because the parser puts the platform between base and name. This
    // server is used for its hit counter.
    http.Body("/Android/ui", std::string(bytes.begin(), bytes.end()));
    const auto info = AssetBundleInfo::FromUrl("ab%" + http.Url("/") + "%ui%1");
    int answered = 0;
    // No frame runs between the three calls, so the later two find the first download in progress
    // and join it.
    for (const char* name : {"dot", "s1", "s2"}) {
        loader->GetFromAssetBundle<engine::Sprite>(info, name,
                                                   [&](AssetBundles::AssetBundleResponse<engine::Sprite> r) {
                                                       EXPECT_TRUE(r.asset) << r.assetName;
                                                       ++answered;
                                                   });
    }
    ASSERT_TRUE(FramesUntil([&] { return answered == 3; }));
    EXPECT_EQ(http.hits(), 1);
    EXPECT_EQ(loader->assetBundleCache.count("ui"), 1u);
}

TEST_F(BundleLoadingTest, APreloadDoesNotAbortAnOnDemandDownloadOthersWaitFor) {
    PublishUi();
    const auto info = AssetBundleInfo::FromUrl(BundleAddress("ui"));
    std::shared_ptr<engine::Sprite> answer;
    bool answered = false;
    engine::LogCapture log;
    loader->GetFromAssetBundle<engine::Sprite>(info, "dot",
                                               [&](AssetBundles::AssetBundleResponse<engine::Sprite> r) {
                                                   answer = r.asset;
                                                   answered = true;
                                               });
    // Checked before a frame runs: the download must still be open when the preload of the same
    // bundle starts, or the test would prove nothing.
    ASSERT_TRUE(loader->loadingAssetBundles.count("ui") == 1) << "the on-demand download is in flight";
    loader->LoadAssetBundles({BundleAddress("ui", 1, 1024)});
    ASSERT_TRUE(FramesUntil([&] { return answered && ended == 1; }));
    EXPECT_TRUE(answer);
    EXPECT_FALSE(log.Contains("loaded bundle is Null!!!"));
}

TEST_F(BundleLoadingTest, AMissingBundleAnswersWithNoAssetAndOneError) {
    const auto info = AssetBundleInfo::FromUrl(BundleAddress("absent"));
    bool answered = false;
    engine::LogCapture log;
    loader->GetFromAssetBundle<engine::Template>(info, "Window",
                                                 [&](AssetBundles::AssetBundleResponse<engine::Template> r) {
                                                     EXPECT_FALSE(r.asset);
                                                     answered = true;
                                                 });
    ASSERT_TRUE(FramesUntil([&] { return answered; }));
    // Counted and not just searched for, so that a failure logged twice is noticed.
    EXPECT_EQ(log.Count("loaded bundle is Null!!! url: " + info.rawUrl), 1u);
}

TEST_F(BundleLoadingTest, StreamingAssetsReadTheLocalFolderAndRefuseNamesThatLeaveIt) {
    const auto folder = scratch / "streaming";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(UiBundle().WriteFile(folder / "ui"));
    // The file really exists one level above the streaming folder, so the log line checked at the
    // end shows that the name was refused and not that the file was missing.
    std::ofstream(scratch / "secret") << "x";
    loader->UseStreamingAssets = true;
    loader->streamingAssetsPath = folder.string();

    std::shared_ptr<engine::Template> window;
    bool answered = false;
    // In streaming mode the bundle is found by its name in the local folder; the base "unused/"
    // plays no part.
    loader->GetFromAssetBundle<engine::Template>(AssetBundleInfo::FromUrl("ab%unused/%ui%1"), "Window",
                                                 [&](AssetBundles::AssetBundleResponse<engine::Template> r) {
                                                     window = r.asset;
                                                     answered = true;
                                                 });
    ASSERT_TRUE(FramesUntil([&] { return answered; }));
    EXPECT_TRUE(window);

    engine::LogCapture log;
    answered = false;
    loader->GetFromAssetBundle<engine::Template>(AssetBundleInfo::FromUrl("ab%unused/%../secret%1"), "Window",
                                                 [&](AssetBundles::AssetBundleResponse<engine::Template> r) {
                                                     EXPECT_FALSE(r.asset);
                                                     answered = true;
                                                 });
    ASSERT_TRUE(FramesUntil([&] { return answered; }));
    EXPECT_TRUE(log.Contains("Bundle name \"../secret\" refused"));
}

}  // namespace

namespace {

TEST_F(BundleLoadingTest, SceneInfoRegistersTheServersScenesWithoutLeavingTheLoadScene) {
    engine::SceneManager::RegisterScene(std::string(SCENE::LOAD_SCENE_NAME), [](engine::Scene&) {});
    // The load scene is made active first, so that a later check can show that SetSceneInfo did
    // not switch to the default scene.
    engine::SceneManager::LoadScene(std::string(SCENE::LOAD_SCENE_NAME));
    SceneView view;
    view.defaultScene = "Arena";
    view.scenes.push_back({"Arena", {BundleAddress("arena", 2, 4096)}});
    AssetBundleManager::SetSceneInfo(view);
    const SCENE* arena = SCENE::TryGet("Arena");
    ASSERT_NE(arena, nullptr);
    ASSERT_TRUE(arena->Info.has_value());
    EXPECT_EQ(arena->Info->urls, view.scenes[0].urls);
    EXPECT_FALSE(arena->Downloaded);
    EXPECT_EQ(SCENE::DEFAULT_SCENE(), arena);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), SCENE::LOAD_SCENE_NAME);
    // The scene table is static, so Arena would stay for later tests; the arena pointer is not to
    // be used after this.
    SCENE::Reset();
}

}  // namespace

namespace {

struct BlockedCacheCase {
    const char* label;
    bool cachedAfterwards;  // the file was set aside and the folder made
};

class BlockedCacheFolderTest : public BundleLoadingTest,
                               public ::testing::WithParamInterface<BlockedCacheCase> {};

// A file where the cache folder should be must not keep the load screen waiting for the cache.
TEST_P(BlockedCacheFolderTest, PreloadAndAssetRequestsStillFinish) {
    std::ofstream(scratch / "blocked") << "a file";
    // In the first case the root is the file itself, which can be moved away. In the second the
    // file is the root's parent, so no folder can be made below it and bundles are used without
    // being stored.
    const auto root = GetParam().cachedAfterwards ? scratch / "blocked" : scratch / "blocked" / "cache";
    engine::LogCapture log;
    // The log capture starts before this line because the cache reports on its folder while it is
    // constructed.
    loader->bundleCache = std::make_shared<engine::BundleCache>(root);
    EXPECT_TRUE(log.Contains(GetParam().cachedAfterwards ? "is made" : "without being cached"));
    PublishUi();

    Preload({BundleAddress("ui", 1, 2048)});
    // The bundle was downloaded in both cases, so it is reported whether or not it could be
    // stored.
    EXPECT_EQ(BundleLoadedTexts(), (std::vector<std::string>{Base() + "Android/ui#2"}));
    EXPECT_EQ(loader->bundleCache->Contains("ui", 1), GetParam().cachedAfterwards);

    std::shared_ptr<engine::Template> window;
    // A preload leaves nothing in assetBundleCache, so without a versioned cache this request has
    // to fetch the bundle again.
    ASSERT_TRUE(prefabs->GetAsset(BundleAddress("ui") + "#Window",
                                  [&](std::shared_ptr<engine::Template> t) { window = std::move(t); }));
    ASSERT_TRUE(FramesUntil([&] { return window != nullptr; }));
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockedCacheFolderTest,
                         ::testing::Values(BlockedCacheCase{"set_aside", true},
                                           BlockedCacheCase{"cannot_be_made", false}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
