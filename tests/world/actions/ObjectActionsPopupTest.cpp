// The actions popup of a tapped map object on its real template: groups by kind, the buttons the server
// allows and their tint, the owner links, the refresh on a protection change and the shield tip.
#include "core/records/UserUIView.hpp"
#include "framework/hud/AvatarGroupCanvasScript.hpp"
#include "tests/world/actions/MapActionsFixture.hpp"
#include "world/actions/ProvinceObjectActionsPopupScript.hpp"

#include <cmath>

namespace MapActionsTests {
namespace {

// Each test sends the actions popup a JSON view through the world buffer and checks what it shows
// and which requests its buttons make. ActionsView describes the object and what the server
// allows, Owner adds a player to it, and OpenActions delivers the view and clears the requests
// made so far. In the action list 2 stands for attacking, 1 for scouting and 0 for mail. The list
// decides whether a button shows, while canAttack and canMail decide whether it can be used. Tests
// that open several popups close each one and let it settle before the next.
constexpr int ACTIONS = static_cast<int>(WORLD_COMMAND::GET_PROVINCE_OBJECT_ACTIONS);

// Only the id, the name and the shield vary. The fixed rank and VIP level are what the tests
// expect to read back from the popup.
std::string Owner(std::int64_t userId, const std::string& name, bool shield = false) {
    return R"({"userId":)" + std::to_string(userId) + R"(,"userName":")" + name +
           R"(","avatarUrl":"avatar","vipLevel":3,"rankUrl":"rank","localizedRankName":"Baron","shieldEnabled":)" +
           (shield ? "true" : "false") + "}";
}

// Everything is allowed by default. `extra` comes last, so that a repeated key such as canMail
// replaces the true before it. `shieldTimeLeft` is in milliseconds.
std::string ActionsView(int type, const std::string& actions, const std::string& extra = "",
                        std::int64_t shieldTimeLeft = 0) {
    return R"({"objectView":{"id":42,"type":)" + std::to_string(type) +
           R"(,"name":"Target","url":"target","shieldTimeLeft":)" + std::to_string(shieldTimeLeft) +
           R"(},"actions":)" + actions + R"(,"canAttack":true,"canScout":true,"canMail":true)" + extra + "}";
}

class ObjectActionsPopupTest : public MapActionsFixture {
protected:
    // Gives null when the popup didn't come up. Requests made while opening are dropped, so the
    // tests count only those that follow.
    ProvinceObjectActionsPopupScript* OpenActions(const std::string& view) {
        auto* popup = Open<ProvinceObjectActionsPopupScript>(world, ACTIONS, view);
        TakeRequests();
        return popup;
    }
    float TipAlpha(ProvinceObjectActionsPopupScript* popup) const { return popup->shieldTipText->color().a; }
};

TEST_F(ObjectActionsPopupTest, EachKindShowsItsOwnGroupAndErrorKindsClose) {
    struct Case {
        int type;
        bool castle, farm, strike;
    };
    // The actions and the owner are the same for all three, so the type alone picks the group.
    for (const Case c : {Case{1, true, false, false}, Case{2, false, true, false}, Case{3, false, false, true}}) {
        auto* popup = OpenActions(ActionsView(c.type, "[2,1,0]", R"(,"userView":)" + Owner(7, "Rival")));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Shown(popup->enemyBaseGO.Get()), c.castle) << c.type;
        EXPECT_EQ(Shown(popup->farmGroupGO.Get()), c.farm) << c.type;
        EXPECT_EQ(Shown(popup->strikeGroupGO.Get()), c.strike) << c.type;
        popup->ClosePopup();
        Settle();
    }
    // 0 and 4 lie just outside the known kinds 1 to 3. Receive is used because Open would report
    // the missing popup as a failure.
    for (const int type : {0, 4}) {
        Receive(world, ACTIONS, ActionsView(type, "[2]"));
        EXPECT_FALSE(PopupShown()) << type;
        EXPECT_NE(LogText().find("Wrong type! Closed."), std::string::npos) << type;
    }
}

TEST_F(ObjectActionsPopupTest, ActionListDecidesTheButtonsAndDisabledOnesAreTinted) {
    struct Case {
        const char* actions;
        bool canMail;
        bool attack, scout, mail;
        bool logsError;
    };
    // "[0]" with mail forbidden shows the button but disables it. In the last case the unknown 7
    // is logged, and the 1 after it still has to be handled.
    const Case cases[] = {
        {"[]", true, false, false, false, false},
        {"[0]", false, false, false, true, false},
        {"[2,7,1]", true, true, true, false, true},
    };
    for (const auto& c : cases) {
        // Each case checks that the error is there or that it isn't, so one logged by an earlier
        // case must not remain.
        log.Clear();
        const std::string extra = std::string(R"(,"userView":)") + Owner(7, "Rival") +
                                  (c.canMail ? "" : R"(,"canMail":false)");
        auto* popup = OpenActions(ActionsView(1, c.actions, extra));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Shown(popup->attackBtn), c.attack) << c.actions;
        EXPECT_EQ(Shown(popup->scoutBtn), c.scout) << c.actions;
        EXPECT_EQ(Shown(popup->sendMsgBtn), c.mail) << c.actions;
        EXPECT_EQ(LogText().find("ERROR ACTION!") != std::string::npos, c.logsError) << c.actions;
        // Holds for the hidden button too: with an empty list it doesn't show, yet follows
        // canMail.
        EXPECT_EQ(popup->sendMsgBtn->interactable(), c.canMail);
        const auto* label = popup->sendMsgBtn->gameObject()->Find("Label")->GetComponent<engine::ui::Label>();
        const auto* icon = popup->sendMsgBtn->gameObject()->Find("Icon")->GetComponent<engine::ui::Image>();
        // The label and the icon are tinted separately, so both have to be checked.
        const engine::Color expected = c.canMail ? engine::Color::White() : popup->disabledItemsColor;
        EXPECT_EQ(label->color(), expected) << c.actions;
        EXPECT_EQ(icon->color(), expected) << c.actions;
        popup->ClosePopup();
        Settle();
    }
}

TEST_F(ObjectActionsPopupTest, ButtonsAskForScoutingAttackAndTheOwnersProfile) {
    auto* popup = OpenActions(ActionsView(1, "[2,1,0]", R"(,"userView":)" + Owner(7, "Rival")));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->userNameText), "Rival");
    EXPECT_EQ(TextOf(popup->rankNameText), "Baron");
    EXPECT_EQ(TextOf(popup->mainImageGroupScript->vipText), "VIP:3");
    Click(popup->scoutBtn);
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{8, 8000, "42"}}));
    // the owner's name opens the owner's profile through the picture's link
    Click(popup->enemyUserNameBtn);
    // The profile request belongs to family 1, which TakeRequests filters out, so the unfiltered
    // list is read here.
    const auto sent = TakeSent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().family, 1);
    EXPECT_NE(sent.back().data.find("7"), std::string::npos) << sent.back().data;
    // the set-up, of a lower priority, would wait behind these actions: they make way for it
    Click(popup->attackBtn);
    Settle();
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{9, 9000, "42"}}));
    EXPECT_FALSE(PopupShown());
}

TEST_F(ObjectActionsPopupTest, FarmWithoutOwnerSaysNoAndOffersNoOwnerLink) {
    // There is no userView in this view, which is what makes the farm ownerless.
    auto* popup = OpenActions(ActionsView(2, "[1]", R"(,"farmView":{"localizedBonus":"+5% wood"})"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->farmOwnerText), "No");
    EXPECT_EQ(TextOf(popup->farmOwningBonusText), "+5% wood");
    auto* link = popup->farmOwnerText->gameObject()->GetComponent<SingleActionButton>();
    ASSERT_NE(link, nullptr);
    EXPECT_FALSE(link->interactable());
    // Invoked directly although the link is disabled: even then no request of any family may go
    // out.
    link->InvokeAction();
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(ObjectActionsPopupTest, StrikeTargetShowsWhetherItCanBeAttackedAndItsRewards) {
    // The two rewards differ in form, one with a subType and one without, and each has to get its
    // own item in the container.
    auto* popup = OpenActions(ActionsView(
        3, "[2]", R"(,"canAttack":false,"strikeView":{"stuff":{"stuffs":[{"stuffType":2,"url":"gold"},{"stuffType":0,"subType":"WOOD","url":"wood"}]}})"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->strikeDescriptionText), "Cannot attack");
    EXPECT_EQ(popup->rewardsContainer->childCount(), 2U);
    EXPECT_FALSE(popup->attackBtn->interactable());
}

TEST_F(ObjectActionsPopupTest, OnlyAProtectionChangeOfTheShownObjectRefreshesIt) {
    auto* popup = OpenActions(ActionsView(1, "[2]", R"(,"userView":)" + Owner(7, "Rival")));
    ASSERT_NE(popup, nullptr);
    const int change = static_cast<int>(WORLD_COMMAND::PROVINCE_OBJECT_CHANGE_PROTECTION_STATE);
    // Object 43 is not the one shown, so its change must cause no request.
    world.ExecuteCommand(change, R"({"objectId":43,"protectionEnabled":true})");
    EXPECT_TRUE(TakeRequests().empty());
    // No frames are run, so the popup has to ask for object 42 again while the command is being
    // handled.
    world.ExecuteCommand(change, R"({"objectId":42,"protectionEnabled":true})");
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{7, 7002, "42"}}));
}

TEST_F(ObjectActionsPopupTest, ShieldTipOfAnotherPlayersCastleFadesInStaysAndFadesOutOnce) {
    // The shield is on and the owner, 7, is not the player, which is the case where a tap on the
    // shield shows the tip.
    auto* popup = OpenActions(ActionsView(1, "[2]", R"(,"userView":)" + Owner(7, "Rival", true)));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->shieldBtn->interactable());
    EXPECT_FALSE(Shown(popup->timerText));
    EXPECT_EQ(TipAlpha(popup), 0.0F);
    Click(popup->shieldBtn);
    // The fade-in takes about half a second, so a quarter of a second brings the alpha to about
    // 0.5.
    RunSeconds(0.25);
    EXPECT_NEAR(TipAlpha(popup), 0.5F, 0.05F);
    // a tap while the tip runs starts nothing new
    Click(popup->shieldBtn);
    RunSeconds(0.5);
    EXPECT_EQ(TipAlpha(popup), 1.0F);
    // 1.95 s after the first tap the tip still stands at full strength.
    RunSeconds(1.2);
    EXPECT_EQ(TipAlpha(popup), 1.0F);
    // At 2.55 s the fade-out has begun, and half a second later it has to be complete.
    RunSeconds(0.6);
    EXPECT_LT(TipAlpha(popup), 0.9F);
    RunSeconds(0.5);
    EXPECT_EQ(TipAlpha(popup), 0.0F);
    // One more second shows that the tip doesn't come back, neither by itself nor from the second
    // tap.
    RunSeconds(1.0);
    EXPECT_EQ(TipAlpha(popup), 0.0F);
}

TEST_F(ObjectActionsPopupTest, OwnCastleCountsItsShieldDownInTotalHoursThenAsksAgain) {
    auto* hud = engine::SceneObject::Create("Hud")->AddComponent<AvatarGroupCanvasScript>();
    auto user = std::make_shared<UserUIView>();
    // The same id as the castle's owner below, which is how the popup can tell that the castle is
    // the player's own.
    user->userId = 99;
    hud->OnUserInfo(user);
    // 90,000,000 ms is 25 hours, chosen to be longer than a day. The frames run since then bring
    // the display just below 25:00:00.
    auto* popup = OpenActions(ActionsView(1, "[]", R"(,"userView":)" + Owner(99, "Me", true), 90'000'000));
    ASSERT_NE(popup, nullptr);
    Frame(0.016);
    EXPECT_TRUE(Shown(popup->timerText));
    // hours past a day are not wrapped
    EXPECT_EQ(TextOf(popup->timerText), "24:59:59");
    // no tip on the own shield
    Click(popup->shieldBtn);
    RunSeconds(0.3);
    // A tip that had started would stand near 0.6 after 0.3 s, so an alpha of 1 means that no fade
    // ran.
    EXPECT_EQ(TipAlpha(popup), 1.0F);
    TakeRequests();
    // The clock counts in seconds, so this passes the full 25 hours. Two frames follow, and
    // together they may send only one request.
    clock->Advance(90'000);
    Frame(0.016);
    Frame(0.016);
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{7, 7002, "42"}}));
}

}  // namespace
}  // namespace MapActionsTests
