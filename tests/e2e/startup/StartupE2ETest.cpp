// The real client, in this process, against devserver on loopback: start-up, login, bundle preload and the
// switch to the default scene; the outdated-client notice; the reconnect button; the load screen's frame.
#include "core/bus/Messenger.hpp"
#include "core/startup/LoadScript.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/Application.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "framework/assets/AssetBundleEvent.hpp"
#include "framework/popups/ConnectionLostPopupScript.hpp"
#include "tests/e2e/E2EClient.hpp"

#include <cmath>
#include <cstdlib>

namespace {

namespace fs = std::filesystem;

// Two small bundles for the server to hand out: "common" and "startup", as base.json names them.
void WriteServedBundles(const fs::path& dir) {
    // Each file has its bundle's name with no extension, matching the last part of the addresses
    // the client is given. The function returns void because ASSERT_TRUE needs that; a failed
    // assertion leaves only this helper.
    engine::AssetBundleWriter common("common", 1);
    common.AddText("greeting", "hello");
    ASSERT_TRUE(common.WriteFile(dir / "common"));
    engine::AssetBundleWriter startup("startup", 1);
    startup.AddText("notes", std::string(4096, 'x'));
    ASSERT_TRUE(startup.WriteFile(dir / "startup"));
}

// Puts small bundles where the server hands them out and the built startup bundle in the client's
// own folder, then follows the load screen through each way a start can go. Addresses the client
// wants to open are collected in `opened`, so no browser is started. Tests choose a scenario first
// and start the client after it.
class StartupE2ETest : public e2e::ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        fs::create_directories(root / "served" / "Android");
        WriteServedBundles(root / "served" / "Android");
        e2e::CopyBuiltBundle("startup", root / "client" / "Android");
        // Returning true tells the client that the address was opened.
        engine::Application::SetUrlOpener([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
    }
    void TearDown() override {
        ClientTest::TearDown();
        // The opener holds a pointer to this fixture but is set on the application as a whole, so
        // it must be removed before the fixture is destroyed.
        engine::Application::SetUrlOpener(nullptr);
    }
    void StartServer(const std::string& scenarioFile) {
        Dev::DevServerOptions serverOptions;
        serverOptions.httpRoot = (root / "served").string();
        // The qualified name is needed because this one-argument StartServer hides the inherited
        // one.
        ClientTest::StartServer(scenarioFile, serverOptions);
    }
    static LoadScript* Screen() { return Find<LoadScript>(); }

    std::vector<std::string> opened;
};

// The parameter is the transport handed to StartClient, so the same expectations must hold over
// each of them.
class MainRoadTest : public StartupE2ETest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MainRoadTest, ClientLogsInPreloadsTheBundlesAndEntersTheDefaultScene) {
    StartServer("tools/devserver/scenarios/base.json");
    StartClient(GetParam());
    EXPECT_TRUE(app->StartupPending()) << "start-up frames must follow each other without sleeping";
    ASSERT_TRUE(RunUntil([&] { return !Received(1, 1034).empty(); })) << "no scene change reported";
    EXPECT_FALSE(app->StartupPending()) << "frames are paced again once the default scene is on show";
    RunUntil([] { return false; }, 0.2);  // anything late would show now

    const auto logins = Received(0, 1);
    // Checked after the extra 0.2 seconds, so a late second login fails here, and before the first
    // element is read.
    ASSERT_EQ(logins.size(), 1u);
    // Version, platform and device model differ between machines, so the expected text is built
    // from the running application. The payload has seven strings: the device id twice, these
    // three, and two empty ones.
    EXPECT_EQ(logins[0], R"(["e2e-device","e2e-device",")" + engine::Application::version() + R"(",")" +
                             engine::Application::platform() + R"(",")" + engine::Application::deviceModel() +
                             R"(","",""])");
    // The port is known only once the server runs. The text starts with a quotation mark that each
    // entry below closes, because payloads are compared as raw JSON. The order counts too: common
    // comes before startup.
    const std::string base = "\"http://127.0.0.1:" + std::to_string(server->HttpPort()) + "/Android/";
    EXPECT_EQ(Received(1, 1008), (std::vector<std::string>{base + "common#2\"", base + "startup#5\""}));
    EXPECT_EQ(Received(16, 16002), std::vector<std::string>{R"("Base")"});
    EXPECT_EQ(Received(1, 1034), std::vector<std::string>{R"([3,["LoadScene","Base"]])"});
    EXPECT_EQ(Received(1, 1029).size(), 1u) << "FIRST_LOBBY_LOAD once";
    EXPECT_EQ(SCENE::Current(), SCENE::BASE());
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Base");
}

INSTANTIATE_TEST_SUITE_P(Transports, MainRoadTest, ::testing::Values("tcp", "ws"));

TEST_F(StartupE2ETest, LoadScreenFrameMidPreloadShowsTheBarAndItsPercentage) {
    StartServer("tools/devserver/scenarios/base.json");
    StartClient();
    // Starts outside the awaited range, so the wait cannot end before the first progress message
    // has arrived.
    float progress = -1.0f;
    auto* owner = engine::SceneObject::Create("Watcher");
    engine::SceneManager::DontDestroyOnLoad(owner);
    Messenger<float>::AddListener(
        AssetBundles::ASSET_BUNDLE_EVENT::ASSET_BUNDLE_LOAD_PROGRESS, [&](float p) { progress = p; }, owner);
    // The range leaves out both ends of the preload, so the bar is caught while it is partly
    // filled.
    ASSERT_TRUE(RunUntil([&] { return progress > 0.2f && progress < 0.9f; }));
    auto* screen = Screen();
    ASSERT_NE(screen, nullptr);
    const std::string percent = screen->percentsText->text();
    EXPECT_EQ(percent, LoadScript::PercentText(0.4f + progress));
    EXPECT_NE(percent, "0%");
    EXPECT_EQ(screen->infoText->text(), LoadScript::Translate(LoadScript::LOAD_BUNDLES) + " " +
                                            std::to_string(static_cast<int>(std::lround(progress * 100))) +
                                            "%");
    // the progress came after this frame was drawn: draw the screen as it is now
    auto frame = Screenshot("load-screen.png", "STARTUP_E2E_SCREENSHOT");
    ASSERT_NE(frame, nullptr);
    // the bar's fill colour (#E0A43A) shows in the bar's row, and the white digits over it
    const int row = frame->height() - static_cast<int>(0.26f * frame->height());
    EXPECT_GT(e2e::CountPixels(*frame, e2e::Exactly(0xE0, 0xA4, 0x3A), row - 12, row + 12), 200)
        << "no bar fill";
    // The digits are matched by a brightness limit and not by one exact colour, since their
    // smoothed edges blend with the bar behind them.
    EXPECT_GT(
        e2e::CountPixels(
            *frame, [](const auto& c) { return c.r > 240 && c.g > 240 && c.b > 240; }, row - 12, row + 12),
        20)
        << "no percentage on the bar";
}

TEST_F(StartupE2ETest, OutdatedClientShowsTheNoticeWhichOpensTheAddressAndQuits) {
    StartServerWith(R"({
      "onConnect": [{"commandFamily": 0, "command": 3, "data": ""}],
      "replies": [{"commandFamily": 0, "command": 1,
                   "send": [{"commandFamily": 0, "command": 6, "data": "https://example.org/client.apk"}]}]
    })");
    StartClient();
    // Screen and button are tested for null first, as either may not exist yet in the early
    // frames.
    ASSERT_TRUE(RunUntil([&] {
        auto* screen = Screen();
        return screen && screen->blockVersion && screen->blockVersion->gameObject()->activeInHierarchy();
    }));
    auto* screen = Screen();
    EXPECT_FALSE(screen->progressBar->gameObject()->activeInHierarchy());
    EXPECT_FALSE(screen->infoText->gameObject()->activeInHierarchy());
    screen->blockVersion->onClick.Invoke();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/client.apk"});
    // Tick returns false when the client wants to end, so the quit is visible without the process
    // stopping.
    EXPECT_FALSE(app->Tick()) << "the client quits";
}

TEST_F(StartupE2ETest, ClosedLinkShowsTheReconnectButtonWhichConnectsAndLogsInAgain) {
    StartServerWith(R"({"onConnect": [{"commandFamily": 0, "command": 3, "data": ""}], "replies": []})");
    StartClient();
    // The scenario has no replies, so the client stays on the load screen after its login. Waiting
    // for that login makes sure that there is a link to close.
    ASSERT_TRUE(RunUntil([&] { return Received(0, 1).size() == 1; }));
    server->CloseAllClients();
    ASSERT_TRUE(RunUntil([&] {
        auto* screen = Screen();
        return screen && screen->reconnectButton->gameObject()->activeInHierarchy();
    }));
    auto* screen = Screen();
    EXPECT_EQ(screen->infoText->text(), LoadScript::Translate(LoadScript::CONNECTION_DEAD));
    EXPECT_EQ(Find<ConnectionLostPopupScript>(), nullptr) << "the load scene shows no connection-lost popup";
    EXPECT_FALSE(screen->progressBar->gameObject()->activeInHierarchy());
    screen->reconnectButton->onClick.Invoke();
    // No frame runs between the click and this check, so the click handler itself must hide the
    // button.
    EXPECT_FALSE(screen->reconnectButton->gameObject()->activeInHierarchy());
    ASSERT_TRUE(RunUntil([&] { return Received(0, 1).size() == 2; })) << "no second login";
    EXPECT_EQ(Received(0, 1)[0], Received(0, 1)[1]);
    // A lower bound, because the test does not depend on how many attempts the client needed.
    EXPECT_GE(server->ConnectionCount(), 2u);
}

}  // namespace
