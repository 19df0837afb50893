// The real client, in this process, against devserver on loopback: start-up, login, bundle preload and the
// switch to the default scene; the outdated-client notice; the reconnect button; the load screen's frame.
#include "app/ClientApp.hpp"
#include "app/ClientOptions.hpp"
#include "core/bus/Messenger.hpp"
#include "core/startup/LoadScript.hpp"
#include "core/startup/SCENE.hpp"
#include "engine/assets/AssetBundleWriter.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/Application.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "framework/assets/AssetBundleEvent.hpp"
#include "tools/devserver/DevServer.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string Read(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The client's own startup bundle, packed from the repository's sources as the build packs it.
void PackStartupBundle(const fs::path& dir) {
    const fs::path source = fs::path(CLIENT_SOURCE_DIR) / "assets" / "startup";
    engine::AssetBundleWriter writer("startup", 1);
    for (const auto& entry : fs::directory_iterator(source / "templates")) {
        writer.AddTemplate(entry.path().stem().string(), Read(entry.path()));
    }
    for (const auto& entry : fs::directory_iterator(source / "texts")) {
        writer.AddText(entry.path().stem().string(), Read(entry.path()));
    }
    ASSERT_TRUE(writer.WriteFile(dir / "startup"));
}

// Two small bundles for the server to hand out: "common" and "startup", as startup.json names them.
void WriteServedBundles(const fs::path& dir) {
    engine::AssetBundleWriter common("common", 1);
    common.AddText("greeting", "hello");
    ASSERT_TRUE(common.WriteFile(dir / "common"));
    engine::AssetBundleWriter startup("startup", 1);
    startup.AddText("notes", std::string(4096, 'x'));
    ASSERT_TRUE(startup.WriteFile(dir / "startup"));
}

class StartupE2ETest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        root = fs::temp_directory_path() / ("startup-e2e-" + std::to_string(random()));
        fs::create_directories(root / "served" / "Android");
        fs::create_directories(root / "client" / "Android");
        WriteServedBundles(root / "served" / "Android");
        PackStartupBundle(root / "client" / "Android");
        engine::Application::SetUrlOpener([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
    }
    void TearDown() override {
        if (app) {
            app->Stop();
        }
        if (server) {
            server->Stop();
        }
        engine::Application::SetUrlOpener(nullptr);
        std::error_code error;
        fs::remove_all(root, error);
    }

    void StartServer(const std::string& scenarioFile) {
        Dev::DevServerOptions options;
        options.httpRoot = (root / "served").string();
        server = std::make_unique<Dev::DevServer>(options);
        ASSERT_TRUE(server->Start()) << server->Error();
        const std::string scenario =
            ReplaceAll(Read(fs::path(CLIENT_SOURCE_DIR) / scenarioFile), "http://127.0.0.1:7779/",
                       "http://127.0.0.1:" + std::to_string(server->HttpPort()) + "/");
        std::string reason;
        ASSERT_TRUE(server->LoadScenario(scenario, &reason)) << reason;
    }
    void StartServerWith(const std::string& scenario) {
        server = std::make_unique<Dev::DevServer>(Dev::DevServerOptions{});
        ASSERT_TRUE(server->Start()) << server->Error();
        std::string reason;
        ASSERT_TRUE(server->LoadScenario(scenario, &reason)) << reason;
    }
    void StartClient(const std::string& transport = "tcp") {
        ClientOptions options;
        options.headless = true;
        options.serverHost = "127.0.0.1";
        options.serverPort = transport == "ws" ? server->WsPort() : server->TcpPort();
        options.transport = transport;
        options.dataDir = (root / "data").string();
        options.bundles = (root / "client").string();
        options.deviceId = "e2e-device";
        app = std::make_unique<ClientApp>(options);
        app->Start();
    }
    // Runs the client's frames until done() holds; false after `seconds` of real time.
    bool RunUntil(const std::function<bool()>& done, double seconds = 15.0) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            app->Tick();
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    std::vector<std::string> Received(int family, int command) const {
        std::vector<std::string> out;
        for (const auto& entry : server->ReceivedEnvelopes()) {
            if (entry.envelope.commandFamily == family && entry.envelope.command == command) {
                out.push_back(entry.envelope.data);
            }
        }
        return out;
    }
    LoadScript* Screen() const {
        auto* scene = engine::SceneManager::GetActiveScene();
        for (auto* object : scene ? scene->roots() : std::vector<engine::SceneObject*>{}) {
            if (auto* screen = object->GetComponentInChildren<LoadScript>()) {
                return screen;
            }
        }
        return nullptr;
    }

    fs::path root;
    std::unique_ptr<Dev::DevServer> server;
    std::unique_ptr<ClientApp> app;
    std::vector<std::string> opened;
};

class MainRoadTest : public StartupE2ETest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MainRoadTest, ClientLogsInPreloadsTheBundlesAndEntersTheDefaultScene) {
    StartServer("tools/devserver/scenarios/startup.json");
    StartClient(GetParam());
    ASSERT_TRUE(RunUntil([&] { return !Received(1, 1034).empty(); })) << "no scene change reported";
    RunUntil([] { return false; }, 0.2);  // anything late would show now

    const auto logins = Received(0, 1);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0], R"(["e2e-device","e2e-device",")" + engine::Application::version() + R"(",")" +
                             engine::Application::platform() + R"(",")" + engine::Application::deviceModel() +
                             R"(","",""])");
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
    StartServer("tools/devserver/scenarios/startup.json");
    StartClient();
    float progress = -1.0f;
    auto* owner = engine::SceneObject::Create("Watcher");
    engine::SceneManager::DontDestroyOnLoad(owner);
    Messenger<float>::AddListener(
        AssetBundles::ASSET_BUNDLE_EVENT::ASSET_BUNDLE_LOAD_PROGRESS, [&](float p) { progress = p; }, owner);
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
    engine::ui::CanvasSystem::Layout();
    engine::Graphics::DrawFrame();
    const std::string shot = (root / "load-screen.png").string();
    ASSERT_TRUE(engine::Graphics::SaveScreenshot(shot));
    auto frame = engine::ImageCodec::DecodeFile(shot);
    ASSERT_NE(frame, nullptr);
    // the bar's fill colour (#E0A43A) shows in the bar's row, and the white digits over it
    const int row = frame->height() - static_cast<int>(0.26f * frame->height());
    int fill = 0;
    int white = 0;
    for (int x = 0; x < frame->width(); ++x) {
        for (int y = row - 12; y <= row + 12; ++y) {
            const auto c = frame->GetPixel(x, y);
            fill += (c.r == 0xE0 && c.g == 0xA4 && c.b == 0x3A) ? 1 : 0;
            white += (c.r > 240 && c.g > 240 && c.b > 240) ? 1 : 0;
        }
    }
    EXPECT_GT(fill, 200) << "no bar fill in " << shot;
    EXPECT_GT(white, 20) << "no percentage on the bar in " << shot;
    if (const char* keep = std::getenv("STARTUP_E2E_SCREENSHOT")) {
        fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);
    }
}

TEST_F(StartupE2ETest, OutdatedClientShowsTheNoticeWhichOpensTheAddressAndQuits) {
    StartServerWith(R"({
      "onConnect": [{"commandFamily": 0, "command": 3, "data": ""}],
      "replies": [{"commandFamily": 0, "command": 1,
                   "send": [{"commandFamily": 0, "command": 6, "data": "https://example.org/client.apk"}]}]
    })");
    StartClient();
    ASSERT_TRUE(RunUntil([&] {
        auto* screen = Screen();
        return screen && screen->blockVersion && screen->blockVersion->gameObject()->activeInHierarchy();
    }));
    auto* screen = Screen();
    EXPECT_FALSE(screen->progressBar->gameObject()->activeInHierarchy());
    EXPECT_FALSE(screen->infoText->gameObject()->activeInHierarchy());
    screen->blockVersion->onClick.Invoke();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/client.apk"});
    EXPECT_FALSE(app->Tick()) << "the client quits";
}

TEST_F(StartupE2ETest, ClosedLinkShowsTheReconnectButtonWhichConnectsAndLogsInAgain) {
    StartServerWith(R"({"onConnect": [{"commandFamily": 0, "command": 3, "data": ""}], "replies": []})");
    StartClient();
    ASSERT_TRUE(RunUntil([&] { return Received(0, 1).size() == 1; }));
    server->CloseAllClients();
    ASSERT_TRUE(RunUntil([&] {
        auto* screen = Screen();
        return screen && screen->reconnectButton->gameObject()->activeInHierarchy();
    }));
    auto* screen = Screen();
    EXPECT_EQ(screen->infoText->text(), LoadScript::Translate(LoadScript::CONNECTION_DEAD));
    EXPECT_FALSE(screen->progressBar->gameObject()->activeInHierarchy());
    screen->reconnectButton->onClick.Invoke();
    EXPECT_FALSE(screen->reconnectButton->gameObject()->activeInHierarchy());
    ASSERT_TRUE(RunUntil([&] { return Received(0, 1).size() == 2; })) << "no second login";
    EXPECT_EQ(Received(0, 1)[0], Received(0, 1)[1]);
    EXPECT_GE(server->ConnectionCount(), 2u);
}

}  // namespace
