// The real client against devserver playing the progression scenario: the HUD's bonus button opens the daily
// bonus window, a real tap collects the day's card and the server's next view redraws it; the settings'
// sound switch is stored when the window goes and is still off after a restart.
#include "../E2EClient.hpp"

#include "core/state/DataScript.hpp"
#include "framework/popups/PopupParent.hpp"
#include "progression/account/SettingsPopupScript.hpp"
#include "progression/bonus/DailyProgressiveBonusScript.hpp"

#include <boost/json.hpp>

namespace e2e {
namespace {

// base.json and progress.json as one scenario (a scenario given as text has no folder to include from).
std::string ProgressScenario() {
    // The progression replies are appended after those of the base. Nothing else is taken from
    // progress.json, so any other setting there has no effect on this scenario.
    const auto folder = fs::path(CLIENT_SOURCE_DIR) / "tools" / "devserver" / "scenarios";
    auto base = boost::json::parse(Read(folder / "base.json")).as_object();
    auto progress = boost::json::parse(Read(folder / "progress.json")).as_object();
    for (auto& reply : progress["replies"].as_array()) {
        base["replies"].as_array().push_back(reply);
    }
    // Without this key the scenario consists of just the two files joined here.
    base.erase("include");
    return boost::json::serialize(base);
}

// Serves the joined scenario and works through popups opened from the HUD's right column. OnShow
// and HudButton search again at each call, so they keep working after a redraw or a restart of the
// client.
class ProgressE2E : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        // The client's bundle setting and the server's HTTP root name the same folder, so both
        // sides work with the same set of bundles.
        options.bundles = BuiltBundles().string();
        Dev::DevServerOptions serverOptions;
        serverOptions.httpRoot = BuiltBundles().string();
        StartServerWith(ProgressScenario(), serverOptions);
    }
    template <class Script>
    static Script* OnShow() {
        // Null stands for no popup as well as for one of another type, which lets the tests use
        // the same call to wait for a window to open and to close.
        PopupParent* host = PopupParent::Current();
        return host ? dynamic_cast<Script*>(host->script.Get()) : nullptr;
    }
    static engine::SceneObject* HudButton(const std::string& name) {
        auto* scene = engine::SceneManager::GetActiveScene();
        // With no active scene the loop runs over an empty list and the result is null. Otherwise
        // the first root that holds the path wins.
        for (auto* root : scene ? scene->roots() : std::vector<engine::SceneObject*>{}) {
            if (auto* found = root->Find("Hud/Right/" + name)) {
                return found;
            }
        }
        return nullptr;
    }
};

TEST_F(ProgressE2E, HudBonusButtonOpensTheDailyBonusAndATapCollectsTheDaysCard) {
    StartClient();
    ASSERT_TRUE(InReadyBase());
    auto* button = HudButton("Bonus");
    ASSERT_NE(button, nullptr);
    Tap(button);
    ASSERT_TRUE(RunUntil([] { return OnShow<Bonus::DailyProgressiveBonusScript>() != nullptr; }))
        << "the bonus button opens the daily bonus";
    auto* window = OnShow<Bonus::DailyProgressiveBonusScript>();
    ASSERT_EQ(window->cardScripts.size(), 7u);
    // The index counts from zero, so this is the fourth of the seven cards. It has to be
    // collectable at the start, or the tap would prove nothing; the request then names the card by
    // its id, 104, not by its index.
    auto* card = window->cardScripts[3].Get();
    ASSERT_EQ(card->state(), Bonus::DailyProgressiveBonusItemScript::State::COLLECTABLE);
    RunFor(0.3);
    Tap(card->button->gameObject());
    ASSERT_TRUE(RunUntil([&] { return !Received(14, 14001).empty(); })) << "the tap collects";
    EXPECT_EQ(Received(14, 14001), std::vector<std::string>{"104"});
    // The window and card are fetched anew on each try, because the server's next view may have
    // replaced the ones held from before the tap.
    ASSERT_TRUE(RunUntil([&] {
        auto* shown = OnShow<Bonus::DailyProgressiveBonusScript>();
        return shown != nullptr && shown->cardScripts[3]->state() == Bonus::DailyProgressiveBonusItemScript::State::COLLECTED;
    })) << "the server's next view shows the card collected";
}

TEST_F(ProgressE2E, SoundSwitchIsStoredWhenTheSettingsCloseAndSurvivesARestart) {
    StartClient();
    ASSERT_TRUE(InReadyBase());
    // The stored value has to start at 1, so that the 0 read later is known to come from the tap.
    ASSERT_EQ(DataScript::GetInt(DataScript::Keys::SOUND), 1);
    ASSERT_NE(HudButton("Settings"), nullptr);
    Tap(HudButton("Settings"));
    ASSERT_TRUE(RunUntil([] { return OnShow<Settings::SettingsPopupScript>() != nullptr; }));
    auto* settings = OnShow<Settings::SettingsPopupScript>();
    RunFor(0.3);
    Tap(settings->soundGroup->handleBtn->gameObject());
    ASSERT_TRUE(RunUntil([&] { return settings->soundGroup->value() == 0; })) << "the tap turns the sound off";
    Tap(settings->closeBtn->gameObject());
    // The value is stored when the window goes, so the test waits until it is no longer on show
    // before it reads the store.
    ASSERT_TRUE(RunUntil([] { return OnShow<Settings::SettingsPopupScript>() == nullptr; }));
    EXPECT_EQ(DataScript::GetInt(DataScript::Keys::SOUND), 0);
    StopClient();

    StartClient();
    ASSERT_TRUE(InReadyBase());
    // This is read before the settings window opens again, so the 0 comes from the stored data and
    // not from the window.
    EXPECT_EQ(DataScript::GetInt(DataScript::Keys::SOUND), 0) << "a restart keeps the switch";
    ASSERT_NE(HudButton("Settings"), nullptr);
    Tap(HudButton("Settings"));
    ASSERT_TRUE(RunUntil([] { return OnShow<Settings::SettingsPopupScript>() != nullptr; }));
    RunFor(0.2);
    EXPECT_FLOAT_EQ(OnShow<Settings::SettingsPopupScript>()->soundGroup->value(), 0);
    // The notifications switch was never touched and still reads 1, which shows that the change
    // stayed with the sound switch.
    EXPECT_FLOAT_EQ(OnShow<Settings::SettingsPopupScript>()->notificationsGroup->value(), 1);
}

}  // namespace
}  // namespace e2e
