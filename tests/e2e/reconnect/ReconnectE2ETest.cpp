// The real client, in this process, against devserver on loopback: a link lost in the base shows the
// connection-lost popup, whose reconnect button logs in again; the popup closes once the base arrives.
// Right after a social sign-in the client instead reconnects silently.
#include "app/ClientApp.hpp"
#include "app/ClientOptions.hpp"
#include "core/bus/Messenger.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/startup/SCENE.hpp"
#include "core/startup/SceneExtension.hpp"
#include "engine/assets/AssetBundleWriter.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "framework/popups/ConnectionLostPopupScript.hpp"
#include "framework/popups/PopupParent.hpp"
#include "tools/devserver/DevServer.hpp"

#include <gtest/gtest.h>

#include <chrono>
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

// A built-in bundle packed from the repository's sources, as the build packs it.
void PackBundle(const std::string& name, const fs::path& dir) {
    const fs::path source = fs::path(CLIENT_SOURCE_DIR) / "assets" / name;
    engine::AssetBundleWriter writer(name, 1);
    for (const auto& entry : fs::directory_iterator(source / "templates")) {
        writer.AddTemplate(entry.path().stem().string(), Read(entry.path()));
    }
    if (fs::exists(source / "texts")) {
        for (const auto& entry : fs::directory_iterator(source / "texts")) {
            writer.AddText(entry.path().stem().string(), Read(entry.path()));
        }
    }
    ASSERT_TRUE(writer.WriteFile(dir / name));
}

// Every login enters "Base" with no bundles; the base is one empty cell list.
constexpr const char* SCENARIO = R"({
  "onConnect": [{"commandFamily": 0, "command": 3, "data": ""}],
  "replies": [
    {"commandFamily": 0, "command": 1,
     "send": [{"commandFamily": 1, "command": 1000, "data": ""},
              {"commandFamily": 1, "command": 1007,
               "data": {"defaultScene": "Base", "scenes": [{"sceneName": "Base", "urls": []},
                                                           {"sceneName": "World", "urls": []}]}},
              {"commandFamily": 1, "command": 1006, "data": []}]},
    {"commandFamily": 2, "command": 2000,
     "send": [{"commandFamily": 2, "command": 2000, "data": {"cellViews": []}}]}
  ]
})";

class ReconnectE2ETest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        root = fs::temp_directory_path() / ("reconnect-e2e-" + std::to_string(random()));
        fs::create_directories(root / "client" / "Android");
        PackBundle("startup", root / "client" / "Android");
        PackBundle("popup", root / "client" / "Android");
        server = std::make_unique<Dev::DevServer>(Dev::DevServerOptions{});
        ASSERT_TRUE(server->Start()) << server->Error();
        std::string reason;
        ASSERT_TRUE(server->LoadScenario(SCENARIO, &reason)) << reason;
        ClientOptions options;
        options.headless = true;
        options.serverHost = "127.0.0.1";
        options.serverPort = server->TcpPort();
        options.transport = "tcp";
        options.dataDir = (root / "data").string();
        options.bundles = (root / "client").string();
        options.deviceId = "e2e-device";
        app = std::make_unique<ClientApp>(options);
        app->Start();
    }
    void TearDown() override {
        if (app) {
            app->Stop();
        }
        if (server) {
            server->Stop();
        }
        std::error_code error;
        fs::remove_all(root, error);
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
    size_t Count(int family, int command) const {
        size_t count = 0;
        for (const auto& entry : server->ReceivedEnvelopes()) {
            count += entry.envelope.commandFamily == family && entry.envelope.command == command ? 1 : 0;
        }
        return count;
    }
    static ConnectionLostPopupScript* Popup() {
        auto* scene = engine::SceneManager::GetActiveScene();
        for (auto* object : scene ? scene->roots() : std::vector<engine::SceneObject*>{}) {
            if (auto* popup = object->GetComponentInChildren<ConnectionLostPopupScript>()) {
                return popup;
            }
        }
        return nullptr;
    }
    bool InBase() {
        return RunUntil([] {
            auto* scene = engine::SceneManager::GetActiveScene();
            return SCENE::Current() == SCENE::BASE() && scene && scene->name() == "Base" &&
                   !SceneExtension::IsSceneLoadInProgress();
        });
    }

    fs::path root;
    std::unique_ptr<Dev::DevServer> server;
    std::unique_ptr<ClientApp> app;
};

TEST_F(ReconnectE2ETest, LostLinkShowsThePopupWhoseReconnectLogsInAndClosesItOnTheBase) {
    ASSERT_TRUE(InBase());
    ASSERT_EQ(Count(0, 1), 1u);
    server->CloseAllClients();
    ASSERT_TRUE(RunUntil([] { return Popup() != nullptr; })) << "no connection-lost popup";
    auto* popup = Popup();
    ASSERT_NE(popup->reconnectButton.Get(), nullptr);
    ASSERT_NE(popup->closeButton.Get(), nullptr);
    const size_t userInfoBefore = Count(1, 1009);

    popup->reconnectButton->InvokeAction();
    ASSERT_TRUE(RunUntil([&] { return Count(0, 1) == 2; })) << "no second login";
    ASSERT_TRUE(RunUntil([&] { return Popup() == nullptr && Count(1, 1014) >= 1; }))
        << "popup did not close after the base";
    EXPECT_GE(Count(2, 2000), 1u) << "the base was not asked for";
    EXPECT_GT(Count(1, 1009), userInfoBefore) << "the HUD data was not asked for";
}

TEST_F(ReconnectE2ETest, LostLinkOnTheWorldMapGoesBackToTheBaseBeforeThePopup) {
    ASSERT_TRUE(InBase());
    SCENE* world = SCENE::TryGet("World");
    ASSERT_NE(world, nullptr);
    SceneExtension::Load(world);
    ASSERT_TRUE(RunUntil([] {
        auto* scene = engine::SceneManager::GetActiveScene();
        return scene && scene->name() == "World" && !SceneExtension::IsSceneLoadInProgress();
    }));
    server->CloseAllClients();
    ASSERT_TRUE(RunUntil([] { return Popup() != nullptr; })) << "no connection-lost popup";
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Base");
    EXPECT_EQ(SCENE::Current(), SCENE::BASE());
}

TEST_F(ReconnectE2ETest, ReconnectWhileTheServerIsDownLeavesThePopupUp) {
    ASSERT_TRUE(InBase());
    server->CloseAllClients();
    ASSERT_TRUE(RunUntil([] { return Popup() != nullptr; }));
    server->Stop();
    auto* watcher = engine::SceneObject::Create("Watcher");
    engine::SceneManager::DontDestroyOnLoad(watcher);
    int closed = 0;
    Messenger<>::AddListener(
        CONNECTION_EVENT::CONNECTION_CLOSED, [&] { ++closed; }, watcher);
    Popup()->reconnectButton->InvokeAction();
    ASSERT_TRUE(RunUntil([&] { return closed > 0; })) << "the failed connection was not reported";
    RunUntil([] { return false; }, 0.2);
    EXPECT_NE(Popup(), nullptr);
}

TEST_F(ReconnectE2ETest, AfterSocialSignInALostLinkReconnectsSilently) {
    ASSERT_TRUE(InBase());
    PopupParent* host = PopupParent::Instance();
    ASSERT_NE(host, nullptr);
    host->showConnectionLostPopup = false;
    server->CloseAllClients();
    bool popupSeen = false;
    ASSERT_TRUE(RunUntil([&] {
        popupSeen = popupSeen || Popup() != nullptr;
        return Count(0, 1) == 2;
    })) << "no silent reconnect";
    EXPECT_FALSE(popupSeen);
    EXPECT_TRUE(PopupParent::Instance()->showConnectionLostPopup);
}

}  // namespace
