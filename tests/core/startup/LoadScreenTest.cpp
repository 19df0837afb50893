/*
 * Drives the real load screen with the broadcasts of a start-up and reads back its texts, bar and
 * buttons. The main fixture reads the localization table and the template from the source tree,
 * instantiates the template and finds the LoadScript in it. Tests then broadcast login, connection
 * and bundle events and mostly check the screen straight away, running frames where an animation
 * or a scene switch needs time. The percentage table needs no scene because it calls a static
 * function, while the old-client cases reuse the whole fixture.
 */
#include "StartupFixture.hpp"

#include "app/scenes/SceneComponents.hpp"
#include "core/net/LoginCommand.hpp"
#include "core/startup/LoadScreenStart.hpp"
#include "core/startup/LoadScript.hpp"
#include "core/state/UserCommand.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Localization.hpp"
#include "engine/platform/PersistentData.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Slider.hpp"
#include "framework/assets/AssetBundleEvent.hpp"

#include <fstream>
#include <sstream>

namespace StartupTests {

namespace {
// A file that cannot be opened gives an empty string and no error of its own, so a wrong path
// shows up later, where the text is used.
std::string ReadSource(const std::string& relative) {
    std::ifstream file(std::string(CLIENT_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
}  // namespace

// The real load screen template and localization table, in a scene of their own.
class LoadScreenTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        RegisterSceneComponents();
        ASSERT_TRUE(engine::Localization::Instance().LoadFromText(
            ReadSource("assets/startup/texts/Localization.json")));
        // The tests compare English texts, so the language is fixed before the template is
        // instantiated.
        engine::Localization::Instance().SetLanguage("EN");
        library->AddTemplate("LoadScreen", ReadSource("assets/startup/templates/LoadScreen.json"));
        auto prefab = library->LoadTemplate("LoadScreen");
        ASSERT_NE(prefab, nullptr);
        canvas = engine::TemplateLoader::Instantiate(*prefab);
        ASSERT_NE(canvas, nullptr);
        screen = canvas->GetComponentInChildren<LoadScript>();
        ASSERT_NE(screen, nullptr);
        // Counts the requests for a connection, which is how the reconnect test sees the effect of
        // its click.
        Messenger<>::AddListener(
            CONNECTION_EVENT::CREATE_CONNECTION, [this] { ++connects; }, managers);
        Frame();
    }
    void TearDown() override {
        // The opener is set on the application and not on the fixture, and the old-client test
        // installs one that refers to a local variable. It must be gone before the next test.
        engine::Application::SetUrlOpener(nullptr);
        engine::Localization::Instance().Reset();
        StartupFixture::TearDown();
    }
    std::string Info() const { return screen->infoText->text(); }
    float Bar() const { return screen->progressBar->value(); }
    // Looks at the whole hierarchy, so a component under a hidden parent counts as not shown even
    // if its own object is active.
    bool Shown(engine::Component* c) const { return c->gameObject()->activeInHierarchy(); }

    engine::SceneObject* canvas = nullptr;
    LoadScript* screen = nullptr;
    int connects = 0;
};

struct BarCase {
    float value;
    const char* text;
};

class BarTextTest : public ::testing::TestWithParam<BarCase> {};

TEST_P(BarTextTest, BarShowsItsShareOfOnePointFiveAsAPercentage) {
    EXPECT_EQ(LoadScript::PercentText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(LoadScreen, BarTextTest,
                         ::testing::Values(BarCase{0.0f, "0%"}, BarCase{0.1f, "6%"}, BarCase{0.75f, "50%"},
                                           BarCase{1.4f, "93%"}, BarCase{1.5f, "100%"}));

TEST_F(LoadScreenTest, StartUpStepsMoveTheBarAndTheText) {
    EXPECT_EQ(screen->versionText->text(), "Version: " + engine::Application::version());
    EXPECT_EQ(Info(), "Connecting to the server...");
    Messenger<>::Broadcast(LOGIN_COMMAND::CONNECT_SUCCESS);
    EXPECT_FLOAT_EQ(Bar(), 0.1f);
    EXPECT_EQ(Info(), "Signing in...");
    Messenger<>::Broadcast(USER_COMMAND::LOGIN_SUCCESS);
    EXPECT_FLOAT_EQ(Bar(), 0.4f);
    EXPECT_EQ(Info(), "Loading game data ...");
    // The bundle progress is added to the 0.4 reached at login: 0.4 + 0.25 = 0.65. The info text
    // shows the bundle share itself, 25%, while the percentage label shows the bar's share, 0.65 /
    // 1.5, cut to 43%.
    Messenger<float>::Broadcast(AssetBundles::ASSET_BUNDLE_EVENT::ASSET_BUNDLE_LOAD_PROGRESS, 0.25f);
    EXPECT_FLOAT_EQ(Bar(), 0.65f);
    EXPECT_EQ(Info(), "Loading game data 25%");
    EXPECT_EQ(screen->percentsText->text(), "43%");
    EXPECT_TRUE(Shown(screen->progressBarLightRT.Get()));
    EXPECT_FLOAT_EQ(screen->progressBarLightRT->localPosition().x,
                    screen->progressImgRT->localPosition().x + LoadScript::LIGHT_OFFSET_X);
}

TEST_F(LoadScreenTest, AllBundlesLoadedEntersTheDefaultScene) {
    // Set before the broadcast because the end of loading leads into the default scene.
    SCENE::SetDefaultScene("Base");
    Messenger<>::Broadcast(AssetBundles::ASSET_BUNDLE_EVENT::ASSET_BUNDLES_LOADED);
    EXPECT_EQ(Info(), "Opening the market...");
    EXPECT_FLOAT_EQ(Bar(), 1.5f);
    EXPECT_FALSE(Shown(screen->progressBarLightRT.Get())) << "no light spot on a full bar";
    EXPECT_EQ(screen->percentsText->text(), "100%");
    // The texts and the bar change during the broadcast itself, while the scene load is checked
    // after a frame and the new current scene after the switches have finished.
    Frame();
    EXPECT_TRUE(SceneExtension::IsSceneLoadInProgress());
    FinishSwitches();
    EXPECT_EQ(SCENE::Current(), SCENE::BASE());
}

TEST_F(LoadScreenTest, ClosedLinkOffersTheReconnectButtonWhichStartsANewConnection) {
    Messenger<>::Broadcast(CONNECTION_EVENT::CONNECTION_CLOSED);
    EXPECT_TRUE(Shown(screen->reconnectButton.Get()));
    EXPECT_FALSE(Shown(screen->progressBar.Get()));
    EXPECT_EQ(Info(), "No connection to the server");
    // Stands in for a click. The bar and the button swap places again at once, without waiting for
    // the new connection to succeed.
    screen->reconnectButton->onClick.Invoke();
    EXPECT_EQ(connects, 1);
    EXPECT_FALSE(Shown(screen->reconnectButton.Get()));
    EXPECT_TRUE(Shown(screen->progressBar.Get()));
}

TEST_F(LoadScreenTest, StartOverlayFollowsTheBundleProgressWithItsSlider) {
    auto* start = canvas->GetComponentInChildren<LoadScreenStart>();
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(start->slider);
    EXPECT_FALSE(Shown(start->slider.Get()));
    // The number of frames has to cover the length of the show animation, so it must grow if that
    // animation gets longer.
    Frames(8);  // the show animation ends
    EXPECT_TRUE(start->showed);
    Messenger<float>::Broadcast(AssetBundles::ASSET_BUNDLE_EVENT::ASSET_BUNDLE_LOAD_PROGRESS, 0.5f);
    EXPECT_TRUE(Shown(start->slider.Get()));
    // This slider takes the bundle progress unchanged, unlike the main bar, which adds it to the
    // part already filled.
    EXPECT_FLOAT_EQ(start->slider->value(), 0.5f);
    EXPECT_FALSE(start->ended);
    Frame();
    EXPECT_EQ(start->anim->currentState(), "Process");
    Messenger<>::Broadcast(AssetBundles::ASSET_BUNDLE_EVENT::ASSET_BUNDLES_LOADED);
    // The slider goes away with the broadcast, but ended turns true only after the process
    // animation has played out.
    EXPECT_FALSE(Shown(start->slider.Get()));
    Frames(6);  // the process animation ends
    EXPECT_TRUE(start->ended);
}

struct OldClientCase {
    const char* name;
    const char* address;
    bool opened;
};

class OldClientTest : public LoadScreenTest, public ::testing::WithParamInterface<OldClientCase> {};

TEST_P(OldClientTest, NoticeOpensOnlyWebAddressesAndQuits) {
    std::vector<std::string> opened;
    // Replaces the real opener, so no browser starts, and records the addresses passed to it.
    // Returning true reports that the address was opened.
    engine::Application::SetUrlOpener([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    Messenger<std::string>::Broadcast(LOGIN_COMMAND::OLD_CLIENT, std::string(GetParam().address));
    EXPECT_FALSE(Shown(screen->progressBar.Get()));
    EXPECT_FALSE(Shown(screen->infoText.Get()));
    ASSERT_TRUE(Shown(screen->blockVersion.Get()));
    screen->blockVersion->onClick.Invoke();
    EXPECT_EQ(opened.size(), GetParam().opened ? 1u : 0u);
    // Quitting is expected in all the cases, including those where the address is refused and
    // nothing is opened.
    EXPECT_TRUE(engine::Runtime::quitRequested());
}

// The https address is opened; a store scheme and a relative name without any scheme are not.
INSTANTIATE_TEST_SUITE_P(LoadScreen, OldClientTest,
                         ::testing::Values(OldClientCase{"Https", "https://example.org/client.apk", true},
                                           OldClientCase{"StoreScheme", "market://details?id=game", false},
                                           OldClientCase{"Relative", "client.apk", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace StartupTests
