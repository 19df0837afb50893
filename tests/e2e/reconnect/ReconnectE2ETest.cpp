// The real client, in this process, against devserver on loopback: a link lost in the base shows the
// connection-lost popup, whose reconnect button logs in again; the popup closes once the base arrives.
// Right after a social sign-in the client instead reconnects silently.
#include "core/bus/Messenger.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "engine/platform/Application.hpp"
#include "framework/popups/ConnectionLostPopupScript.hpp"
#include "framework/popups/PopupParent.hpp"
#include "tests/e2e/E2EClient.hpp"

namespace {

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

// Each test starts with a running server and client, waits for the base, then cuts the link or
// pauses the application. Logins arrive as (0, 1), so a count of 1 means only the start-up login
// and 2 means that the client has reconnected.
class ReconnectE2ETest : public e2e::ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        // Both bundles must be in the client's folder before StartClient, because the scenario's
        // scenes list no addresses to download them from.
        e2e::CopyBuiltBundle("startup", root / "client" / "Android");
        e2e::CopyBuiltBundle("popup", root / "client" / "Android");
        StartServerWith(SCENARIO);
        StartClient();
    }
    // Searches anew on every call, so a null result is how the tests notice that the popup has
    // closed.
    static ConnectionLostPopupScript* Popup() { return Find<ConnectionLostPopupScript>(); }
    bool InBase() { return InScene("Base"); }
};

TEST_F(ReconnectE2ETest, LostLinkShowsThePopupWhoseReconnectLogsInAndClosesItOnTheBase) {
    ASSERT_TRUE(InBase());
    // Fixes the starting point: the wait for 2 below can then be met only by the reconnect's
    // login.
    ASSERT_EQ(Count(0, 1), 1u);
    server->CloseAllClients();
    ASSERT_TRUE(RunUntil([] { return Popup() != nullptr; })) << "no connection-lost popup";
    auto* popup = Popup();
    ASSERT_NE(popup->reconnectButton.Get(), nullptr);
    ASSERT_NE(popup->closeButton.Get(), nullptr);
    // The first visit to the base may already have asked for this data, so the check after the
    // reconnect compares with this count and not with a fixed number.
    const size_t userInfoBefore = Count(1, 1009);

    // The popup closes as a result of this action, so `popup` must not be used after it; the wait
    // below looks it up again.
    popup->reconnectButton->InvokeAction();
    ASSERT_TRUE(RunUntil([&] { return Count(0, 1) == 2; })) << "no second login";
    ASSERT_TRUE(RunUntil([&] { return Popup() == nullptr && Count(1, 1014) >= 1; }))
        << "popup did not close after the base";
    // sent together with the stuff request; the server may read it a moment after
    EXPECT_TRUE(RunUntil([&] { return Count(2, 2000) >= 1u; }, 2.0)) << "the base was not asked for";
    EXPECT_TRUE(RunUntil([&] { return Count(1, 1009) > userInfoBefore; }, 2.0))
        << "the HUD data was not asked for";
}

TEST_F(ReconnectE2ETest, LostLinkOnTheWorldMapGoesBackToTheBaseBeforeThePopup) {
    ASSERT_TRUE(InBase());
    SCENE* world = SCENE::TryGet("World");
    ASSERT_NE(world, nullptr);
    SceneExtension::Load(world);
    // Waits for the load to end as well as for the scene's name. A link lost during the switch is
    // a different case with its own test.
    ASSERT_TRUE(RunUntil([] {
        auto* scene = engine::SceneManager::GetActiveScene();
        return scene && scene->name() == "World" && !SceneExtension::IsSceneLoadInProgress();
    }));
    server->CloseAllClients();
    ASSERT_TRUE(RunUntil([] { return Popup() != nullptr; })) << "no connection-lost popup";
    // Checked as soon as the popup is found, with no frames run in between, so the base must
    // already be active when the popup appears.
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Base");
    EXPECT_EQ(SCENE::Current(), SCENE::BASE());
}

TEST_F(ReconnectE2ETest, ReconnectWhileTheServerIsDownLeavesThePopupUp) {
    ASSERT_TRUE(InBase());
    server->CloseAllClients();
    ASSERT_TRUE(RunUntil([] { return Popup() != nullptr; }));
    // The server stops only after the popup is up, so the reconnect button's attempt finds nothing
    // listening.
    server->Stop();
    // The listener is tied to this object, which is kept across scene loads so that a scene change
    // does not take it away.
    auto* watcher = engine::SceneObject::Create("Watcher");
    engine::SceneManager::DontDestroyOnLoad(watcher);
    // The listener is added after the first loss has been shown, so this counts only what follows
    // the button press.
    int closed = 0;
    Messenger<>::AddListener(
        CONNECTION_EVENT::CONNECTION_CLOSED, [&] { ++closed; }, watcher);
    Popup()->reconnectButton->InvokeAction();
    ASSERT_TRUE(RunUntil([&] { return closed > 0; })) << "the failed connection was not reported";
    // The condition is never true, so this runs frames for the full 0.2 seconds and gives a popup
    // that closes late the time to do so.
    RunUntil([] { return false; }, 0.2);
    EXPECT_NE(Popup(), nullptr);
}

TEST_F(ReconnectE2ETest, AfterSocialSignInALostLinkReconnectsSilently) {
    ASSERT_TRUE(InBase());
    PopupParent* host = PopupParent::Instance();
    ASSERT_NE(host, nullptr);
    // Must be set before the link is cut, as it decides how the loss is handled.
    host->showConnectionLostPopup = false;
    server->CloseAllClients();
    bool popupSeen = false;
    ASSERT_TRUE(RunUntil([&] {
        // Remembers a popup seen in any polled frame. A check at the end alone would miss one that
        // opened and closed before the second login.
        popupSeen = popupSeen || Popup() != nullptr;
        return Count(0, 1) == 2;
    })) << "no silent reconnect";
    EXPECT_FALSE(popupSeen);
    // The flag is true again after the reconnect, so the silence covers one loss and the next one
    // shows the popup.
    EXPECT_TRUE(PopupParent::Instance()->showConnectionLostPopup);
}

TEST_F(ReconnectE2ETest, ResumingWithoutALinkReconnectsAndThePopupClosesOnTheBase) {
    ASSERT_TRUE(InBase());
    server->CloseAllClients();
    ASSERT_TRUE(RunUntil([] { return Popup() != nullptr; }));
    engine::Application::NotifyPause(true);
    // Runs frames while paused, so that a connection started by the pause would have time to reach
    // the server.
    RunFor(0.1);
    EXPECT_EQ(Count(0, 1), 1u) << "pausing starts nothing";
    engine::Application::NotifyPause(false);
    ASSERT_TRUE(RunUntil([&] { return Count(0, 1) == 2; })) << "resuming did not reconnect";
    ASSERT_TRUE(RunUntil([] { return Popup() == nullptr; })) << "popup did not close after the base";
}

TEST_F(ReconnectE2ETest, ResumingWithALiveLinkStartsNoConnection) {
    ASSERT_TRUE(InBase());
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    RunFor(0.3);
    // The connection count also catches a link that was opened but never logged in, which the
    // login count alone would miss.
    EXPECT_EQ(server->ConnectionCount(), 1u);
    EXPECT_EQ(Count(0, 1), 1u);
}

TEST_F(ReconnectE2ETest, LostLinkDuringASceneSwitchShowsThePopupOnlyAfterTheSwitchEnds) {
    ASSERT_TRUE(InBase());
    SceneExtension::Load(SCENE::TryGet("World"));
    // No frames run between the load and this check, so the link is cut while the switch is still
    // under way. Otherwise the test would repeat the plain world map case.
    ASSERT_TRUE(SceneExtension::IsSceneLoadInProgress());
    server->CloseAllClients();
    // the switch to the world map ends first; only then does the client go back to the base for the popup
    bool shownOutsideTheBase = false;
    bool worldShown = false;
    ASSERT_TRUE(RunUntil([&] {
        const std::string scene = engine::SceneManager::GetActiveScene()->name();
        // Both flags keep their value once set, since the world map is active only for a while
        // before the client returns to the base.
        worldShown = worldShown || scene == "World";
        shownOutsideTheBase = shownOutsideTheBase || (Popup() != nullptr && scene != "Base");
        return Popup() != nullptr;
    })) << "no connection-lost popup";
    EXPECT_TRUE(worldShown) << "the switch under way was not finished";
    EXPECT_FALSE(shownOutsideTheBase);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Base") << "back in the default scene";
}

}  // namespace
