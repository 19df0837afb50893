// The real client against devserver's base scenario: the base's HUD shows the player block, the event
// buttons and the badges from the server's data, and a real tap on each HUD button sends its request or
// switches the scene.
#include "framework/hud/AvatarGroupCanvasScript.hpp"
#include "framework/hud/EventGroupCanvasScript.hpp"
#include "framework/notifications/UINotificationsManager.hpp"
#include "tests/e2e/E2EClient.hpp"

namespace {

// Starts the client on the base scene and treats the HUD as a tree of named objects, reached by
// paths relative to the parent of the avatar group. The first test waits for the server's values
// to arrive and then reads texts and badges. The second taps the buttons and watches the server's
// record of requests, then walks from Base to World to Province and back through the bottom
// buttons.
class HudE2ETest : public e2e::ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        StartWithBuiltBundles();
    }
    engine::SceneObject* HudObject(const std::string& path) {
        // The HUD is looked up afresh on each call, because a scene switch brings another HUD and
        // a kept pointer would belong to the old one. The result is null while no HUD exists or
        // the path is missing, so callers poll or assert before they use it.
        auto* group = Find<AvatarGroupCanvasScript>();
        auto* hud = group ? group->gameObject()->parent() : nullptr;
        return hud ? hud->Find(path) : nullptr;
    }
};

TEST_F(HudE2ETest, TheBaseShowsThePlayerBlockEventsAndBadges) {
    StartClient();
    ASSERT_TRUE(InReadyBase());
    auto* group = Find<AvatarGroupCanvasScript>();
    ASSERT_NE(group, nullptr);
    // The level text serves as the sign that the player's data has reached the HUD; the checks
    // below read their values at once, without waiting again.
    ASSERT_TRUE(RunUntil([&] { return group->levelText && group->levelText->text() == "12"; }));
    EXPECT_EQ(group->userNameText->text(), "Command...") << "nicknames are cut to nine characters";
    EXPECT_EQ(group->progressText->text(), "150K/1M");
    EXPECT_EQ(AvatarGroupCanvasScript::GetUserId(), 1001);
    EXPECT_TRUE(group->indicatorGO->activeSelf()) << "one news item";

    auto* events = Find<UI::EventGroupCanvasScript>();
    ASSERT_NE(events, nullptr);
    // The event buttons are created from data of their own, so they get a separate wait.
    ASSERT_TRUE(RunUntil([&] { return events->instantiatedEventButtons.size() == 3; }));
    EXPECT_TRUE(HudObject("Bottom/Mail/Indicator")->activeSelf()) << "two mails";
    EXPECT_TRUE(HudObject("Right/DailyQuests/Indicator")->activeSelf()) << "a daily quest";
    Screenshot("hud.png", "HUD_E2E_SCREENSHOT");
}

TEST_F(HudE2ETest, EveryHudButtonSendsItsRequest) {
    struct Case {
        const char* path;
        int family, command;
    };
    StartClient();
    ASSERT_TRUE(InReadyBase());
    // Both conditions matter: the request shows that the client has got that far with the server,
    // and the avatar shows that there is a HUD to tap.
    ASSERT_TRUE(RunUntil([&] { return Count(1, 1009) > 0 && HudObject("Avatar") != nullptr; }));
    for (const Case& c :
         {Case{"Avatar/Picture", 1, 1022}, Case{"Avatar/Rank", 1, 1010}, Case{"Bottom/Army", 12, 12000},
          Case{"Bottom/Heroes", 10, 10000}, Case{"Bottom/Mail", 11, 11002}, Case{"Right/Shop", 6, 6000},
          Case{"Right/Vip", 1, 1015}, Case{"Right/DailyQuests", 5, 5000}, Case{"Right/Bonus", 14, 14000},
          Case{"Right/WeeklyBonus", 14, 14002}, Case{"Right/PaidQuests", 5, 5003},
          Case{"Right/Offers", 6, 6005}, Case{"Right/Ranks", 1, 1010}, Case{"Right/News", 3, 3000},
          Case{"Right/Support", 3, 3001}, Case{"Right/Settings", 1, 1030}}) {
        auto* button = HudObject(c.path);
        ASSERT_NE(button, nullptr) << c.path;
        // The count is taken before the tap because requests can repeat. Avatar/Rank and
        // Right/Ranks both send 1/1010, so for the second of them the request is already in the
        // record and only a growing count proves the tap.
        const size_t before = Count(c.family, c.command);
        Tap(button);
        EXPECT_TRUE(RunUntil([&] { return Count(c.family, c.command) > before; }, 5)) << c.path;
    }
    EXPECT_EQ(Received(11, 11002).back(), "[0,-1]") << "the HUD's mail button opens the mail tab";
    EXPECT_EQ(Received(6, 6000).back(), "1");

    // The bottom button differs by scene: World is tapped in the base, Provinces in the world and
    // Base in the province. Each tap therefore depends on the scene switch before it.
    Tap(HudObject("Bottom/World"));
    EXPECT_TRUE(InScene("World"));
    ASSERT_TRUE(RunUntil([&] { return HudObject("Bottom/Provinces") != nullptr; }));
    // The objects are found again inside the condition, since those of the base's HUD do not carry
    // over to this scene.
    EXPECT_TRUE(RunUntil([&] {
        auto* mail = HudObject("Bottom/Mail/Indicator");
        auto* group = Find<AvatarGroupCanvasScript>();
        return mail && mail->activeSelf() && group && group->indicatorGO->activeSelf() &&
               Find<UI::EventGroupCanvasScript>()->instantiatedEventButtons.size() == 3;
    })) << "the next scene's HUD shows the badges and events again";
    RunFor(0.8);
    Tap(HudObject("Bottom/Provinces"));
    EXPECT_TRUE(InScene("Province"));
    RunFor(0.8);
    Tap(HudObject("Bottom/Base"));
    EXPECT_TRUE(InScene("Base"));
}

}  // namespace
