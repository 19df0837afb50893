// The real client against devserver's chat-and-mail scenario: the HUD's mail button opens the window on the
// MAIL tab and its first row's conversation, the REPORT tab opens its first battle by itself, a scouting report leads on to the attack set-up,
// and the profile opens from the avatar with its friends.
#include "communication/mail/MailAndReportsScript.hpp"
#include "communication/mail/MailAndReportsTabScroll.hpp"
#include "communication/mail/MailMessagesScroll.hpp"
#include "communication/mail/ReportsTabComponentScript.hpp"
#include "communication/mail/ScoutReportItemScript.hpp"
#include "communication/profile/FriendsScript.hpp"
#include "communication/profile/ProfileScript.hpp"
#include "engine/ui/RecyclingList.hpp"
#include "framework/hud/AvatarGroupCanvasScript.hpp"
#include "tests/e2e/E2EClient.hpp"

namespace {

using namespace MailAndReports;

// Opens the mail window through the HUD's button or the profile through the avatar, then follows
// what each view asks of the server. Data arrives over several frames, so the tests wait for a
// view or row to exist before they read or tap it. Checks on the server's record use the first
// request for what a window asks on opening and the last for what a later step caused.
class MailE2ETest : public e2e::ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        StartWithBuiltBundles("chat-mail.json");
    }
    engine::SceneObject* HudObject(const std::string& path) {
        auto* group = Find<AvatarGroupCanvasScript>();
        auto* hud = group ? group->gameObject()->parent() : nullptr;
        return hud ? hud->Find(path) : nullptr;
    }
    // The base ready, then the HUD's mail button; the window or none.
    MailAndReportsScript* OpenFromHud() {
        // The pointer stays null if the base, the button or the window does not appear in time, so
        // callers have to assert it before use.
        MailAndReportsScript* window = nullptr;
        if (InReadyBase() && RunUntil([&] { return HudObject("Bottom/Mail") != nullptr; })) {
            Tap(HudObject("Bottom/Mail"));
            RunUntil([&] { return (window = Find<MailAndReportsScript>()) != nullptr; });
        }
        return window;
    }
    static ReportsTabComponentScript* RowOf(MailAndReportsScript* window, std::int64_t id) {
        auto* list = window->scroll->list.Get();
        // The list recycles its rows, so an item may have no holder at the moment. Such items are
        // skipped, and null means only that no row currently shows this id; the caller polls for
        // that reason.
        for (int i = 0; i < list->itemCount(); ++i) {
            auto* holder = list->HolderOf(i);
            auto* row = holder ? holder->root()->gameObject()->GetComponent<ReportsTabComponentScript>() : nullptr;
            if (row != nullptr && row->currentView && row->currentView->id == id) {
                return row;
            }
        }
        return nullptr;
    }
};

TEST_F(MailE2ETest, ReportsOpenByTabAndAScoutingReportLeadsOnToTheAttack) {
    StartClient();
    MailAndReportsScript* window = OpenFromHud();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(RunUntil([&] { return window->scroll->Count() == 3; })) << "the page of mail";
    EXPECT_EQ(Received(11, 11000).front(), "[0,0,20,-1]");

    // This tap switches to the second tab. No row is tapped before the next wait, so the report
    // that appears was opened by the tab itself.
    Tap(window->upperTabGroup->buttons[1]->gameObject());
    ASSERT_TRUE(RunUntil([&] { return window->currentReportView != nullptr; }));
    EXPECT_EQ(Received(11, 11001).back(), "[1,0,101]") << "the page names the battle to open";
    EXPECT_EQ(window->currentReportView->reportType, REPORT_TYPE::ATTACK);

    ReportsTabComponentScript* scouting = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (scouting = RowOf(window, 102)) != nullptr; }));
    Tap(scouting->gameObject());
    // The attack report is still the current view when the row is tapped. Waiting for a non-null
    // view would pass at once, so the condition asks for the report type to change.
    ASSERT_TRUE(RunUntil([&] {
        return window->currentReportView && window->currentReportView->reportType == REPORT_TYPE::SCOUTING;
    }));
    ScoutReportItemScript* report = nullptr;
    // The report item can exist before its attack button is visible, and the tap needs a visible
    // button, so the wait covers both.
    ASSERT_TRUE(RunUntil([&] {
        report = window->singleReportTr->GetComponentInChildren<ScoutReportItemScript>();
        return report != nullptr && report->attackButton && report->attackButton->gameObject()->activeInHierarchy();
    }));
    RunFor(0.2);
    Tap(report->attackButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return Count(9, 9000) > 0; })) << "the attack set-up is asked for";
    EXPECT_EQ(Received(9, 9000).back(), "9001");
}

TEST_F(MailE2ETest, TheFirstMailRowOpensItsConversation) {
    StartClient();
    MailAndReportsScript* window = OpenFromHud();
    ASSERT_NE(window, nullptr);
    // Nothing is tapped once the window is open: the conversation comes up on its own.
    ASSERT_TRUE(RunUntil([&] { return window->conversation.currentConversationView != nullptr; }));
    // The request carries 501 while the view that comes back has conversation id 201. The two are
    // different numbers in the scenario and are not meant to match.
    EXPECT_EQ(Received(15, 15005).front(), "[501,0,20]");
    EXPECT_EQ(window->conversation.currentConversationView->conversationId, 201);
    // The conversation view can be set before its messages are listed, hence a second wait.
    ASSERT_TRUE(RunUntil([&] { return window->messages->ItemCount() > 0; })) << "the messages show";
    EXPECT_TRUE(window->messages->gameObject()->activeInHierarchy());
    RunFor(1.0);
    EXPECT_NE(Screenshot("mail-conversation.png", "MAIL_E2E_SCREENSHOT"), nullptr);
}

TEST_F(MailE2ETest, TheAvatarOpensTheProfileAndItsFriends) {
    StartClient();
    ASSERT_TRUE(InReadyBase());
    ASSERT_TRUE(RunUntil([&] { return HudObject("Avatar/Picture") != nullptr; }));
    Tap(HudObject("Avatar/Picture"));
    Profile::ProfileScript* profile = nullptr;
    // The window may be found before its data arrives, and the fields below are read only once the
    // view is there.
    ASSERT_TRUE(RunUntil([&] { return (profile = Find<Profile::ProfileScript>()) != nullptr && profile->currentView; }));
    EXPECT_EQ(profile->userInfo->userName->Text(), "Commander");
    EXPECT_TRUE(profile->userInfo->changeName->gameObject()->activeInHierarchy());
    // The button's action is called directly, without a tap, so this step does not test whether
    // the button can be hit on the screen.
    profile->buttons->ActionOf(Profile::USER_BUTTON_TYPE::FRIENDS)();
    Profile::FriendsScript* friends = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (friends = Find<Profile::FriendsScript>()) != nullptr; }));
    EXPECT_EQ(friends->content->children().size(), 2u);
}

}  // namespace
