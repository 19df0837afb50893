// The chat window against the real templates: the rooms from the caches, pushes, the input, the line menu
// and the back key.
#include "ChatFixture.hpp"

#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

namespace ChatTest {
namespace {

using Chat::CHAT_TAB;

// Runs the chat popup on the fixture's templates and checks what the player sees and what the
// window sends. Lines reach it in two ways: written to the DataScript cache before Open, or sent
// with Push through the CHAT buffer as a server command. Open runs 30 frames so that the room and
// its list have settled, and ChatRequests hands over the requests sent so far and empties the
// record, so tests call it before the action they want to measure. Row 0 of a room is the
// placeholder, which puts the first real line at row 1.
class ChatWindowTest : public ChatFixture {};

TEST_F(ChatWindowTest, OpensOnTheWorldRoomWithItsCachedLinesAndAsksForAnUpdate) {
    // The caches are filled before the window opens, because the room is built from them. The
    // province line must not turn up in the world room's count.
    DataScript::UpdateChatCache(Update(CHAT_TAB::GLOBAL, {Line(1, 5, "first"), Line(2, 6, "second")}));
    DataScript::UpdateChatCache(Update(CHAT_TAB::PROV, {Line(3, 7, "province")}));
    auto* chat = Open();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->currentTab, CHAT_TAB::GLOBAL);
    EXPECT_EQ(ChatRequests(), (std::vector<Sent>{{15, 15000, ""}}));
    ASSERT_TRUE(chat->scroll);
    Chat::ChatScroll& scroll = *chat->scroll;
    EXPECT_EQ(scroll.ItemCount(), 3);  // the placeholder heads the room
    EXPECT_FALSE(scroll.SpinnerShown());
    // at rest on the newest line
    ASSERT_NE(scroll.adapter->HolderOf(2), nullptr);
    // Three items put the newest line at index 2, and it has a holder without any scrolling by the
    // test.
    EXPECT_EQ(scroll.adapter->HolderOf(2)->script->messageText->text(), "second");
    EXPECT_EQ(scroll.adapter->list()->ItemSize(0), 360.0f);
}

TEST_F(ChatWindowTest, PushBeforeTheFirstRoomSetsTheCountersOnlyAndTheRoomReadsTheLineFromItsCache) {
    // Show is used in place of Open because Open would run the frames that set up the first room,
    // and the push has to arrive before that.
    auto* chat = Show<Chat::ChatPopupScript>(std::make_shared<ChatView>());
    ASSERT_NE(chat, nullptr);
    Push(Update(CHAT_TAB::GLOBAL, {Line(1, 5, "early")}));
    EXPECT_EQ(chat->globalAmountText->text(), "(12)");
    EXPECT_EQ(chat->provinceAmountText->text(), "(3)");
    EXPECT_EQ(chat->scroll->ItemCount(), 0);
    Frames(30);
    // The early line was not appended by the push itself; it comes from the cache when the room is
    // built, giving placeholder + 1 = 2.
    EXPECT_EQ(chat->scroll->ItemCount(), 2);
    EXPECT_EQ(ShownLines(*chat->scroll).back(), "early");
}

TEST_F(ChatWindowTest, PushesAppendOnlyToTheRoomShownAndTheProvinceInputFollowsTheSwitch) {
    auto* chat = Open();
    ASSERT_NE(chat, nullptr);
    // The last argument marks the province chat as unavailable. The window keeps that flag while
    // the world room is shown and applies it on the switch below.
    Push(Update(CHAT_TAB::PROV, {Line(1, 5, "province line")}, false));
    EXPECT_EQ(chat->scroll->ItemCount(), 1);  // the world room shows only its placeholder
    EXPECT_TRUE(Shown(chat->inputField));     // the world room always takes input

    chat->tabScript->SetButtonActive(1, true);
    Frames(30);
    EXPECT_EQ(chat->currentTab, CHAT_TAB::PROV);
    EXPECT_EQ(chat->scroll->ItemCount(), 2);
    EXPECT_FALSE(Shown(chat->inputField));

    // The same push brings a line and makes the province available, so the input returns without
    // another room switch and the count goes from 2 to 3.
    Push(Update(CHAT_TAB::PROV, {Line(2, 6, "now open")}, true));
    Frames(30);
    EXPECT_TRUE(Shown(chat->inputField));
    EXPECT_EQ(chat->scroll->ItemCount(), 3);
    EXPECT_EQ(ShownLines(*chat->scroll).back(), "now open");
}

TEST_F(ChatWindowTest, SendingSendsTheRoomAndTextAndAlwaysClearsTheInput) {
    auto* chat = Open();
    ASSERT_NE(chat, nullptr);
    // Discards the update request sent on opening, which would otherwise be in the comparisons
    // below.
    ChatRequests();
    chat->inputField->SetText("");
    chat->sendMessageButton->InvokeAction();
    EXPECT_TRUE(ChatRequests().empty());

    chat->inputField->SetText("hello \"world\"");
    chat->sendMessageButton->InvokeAction();
    // The 0 in the data is the world room, the tab that is open, and the quotes in the text are
    // escaped by the JSON writer.
    EXPECT_EQ(ChatRequests(), (std::vector<Sent>{{15, 15003, R"([0,"hello \"world\""])"}}));
    EXPECT_EQ(chat->inputField->text(), "");
    EXPECT_EQ(chat->testText->text(), "\n hello \"world\"");
}

// The author and ", " go in front unless the input already starts with that author. "Ann, see you"
// stays as it is for Ann, but a reply to Max gives "Max, Ann, see you": the earlier name is kept.
TEST_F(ChatWindowTest, ReplyPutsTheAuthorInFrontOnlyWhenTheInputDoesNotStartWithThem) {
    struct Case {
        const char* input;
        const char* author;
        const char* expected;
    };
    const Case cases[] = {
        {"", "Ann", "Ann, "},
        {"see you", "Ann", "Ann, see you"},
        {"Ann, see you", "Ann", "Ann, see you"},
        {"Ann, see you", "Max", "Max, Ann, see you"},
    };
    auto* chat = Open();
    ASSERT_NE(chat, nullptr);
    for (const auto& c : cases) {
        chat->inputField->SetText(c.input);
        chat->AddNickName(Line(1, 9, "x", false, c.author));
        EXPECT_EQ(chat->inputField->text(), c.expected) << c.input << " / " << c.author;
    }
}

TEST_F(ChatWindowTest, LineMenuSendsItsRequestForTheLineAndHides) {
    auto* chat = Open();
    ASSERT_NE(chat, nullptr);
    const auto line = Line(9, 44, "rude");
    struct Case {
        int button;
        Sent expected;
    };
    // Each button is an index into actionButtons. Adding a friend goes out under family 1, while
    // the other two use the chat family 15; the first two send the user id 44 and the complaint
    // sends the whole line.
    const Case cases[] = {
        {Chat::ChatPopupScript::ADD_FRIEND, {1, 1026, "44"}},
        {Chat::ChatPopupScript::IGNORE, {15, 15001, "44"}},
        {Chat::ChatPopupScript::COMPLAIN, {15, 15002, engine::json::Write(line)}},
    };
    for (const auto& c : cases) {
        ChatRequests();
        // The menu hides after each action, so it is opened again for every case.
        chat->OpenActions(line);
        ASSERT_TRUE(Shown(chat->actionsGO));
        chat->actionButtons[std::size_t(c.button)]->InvokeAction();
        EXPECT_EQ(ChatRequests(), std::vector<Sent>{c.expected}) << c.button;
        EXPECT_FALSE(Shown(chat->actionsGO)) << c.button;
    }
}

TEST_F(ChatWindowTest, BackHidesAnOpenMenuFirstAndThenCloses) {
    auto* chat = Open();
    ASSERT_NE(chat, nullptr);
    chat->OpenActions(Line(9, 44, "x"));
    chat->OnBackButton();
    // The frames give a close time to finish, so finding the same popup afterwards means the first
    // press was used up by the menu.
    Frames(2);
    EXPECT_EQ(OnShow<Chat::ChatPopupScript>(), chat);
    EXPECT_FALSE(Shown(chat->actionsGO));
    chat->OnBackButton();
    Frames(2);
    EXPECT_EQ(OnShow<Chat::ChatPopupScript>(), nullptr);
}

TEST_F(ChatWindowTest, MutedUsersLinesLeaveTheRoomShown) {
    DataScript::UpdateChatCache(Update(CHAT_TAB::GLOBAL, {Line(1, 5, "keep"), Line(2, 6, "spam"), Line(3, 6, "spam")}));
    auto* chat = Open();
    ASSERT_NE(chat, nullptr);
    buffer.ExecuteCommand(15001, "6");
    Frames(30);
    // Placeholder + 3 lines = 4 before the mute; both lines of user 6 go and 2 items remain.
    EXPECT_EQ(chat->scroll->ItemCount(), 2);
    EXPECT_EQ(ShownLines(*chat->scroll).back(), "keep");
}

TEST_F(ChatWindowTest, OwnLineShowsYouWithoutVipOrButtonsAndOthersShowTheirs) {
    DataScript::UpdateChatCache(
        Update(CHAT_TAB::GLOBAL, {Line(1, 5, "theirs", false, "Ann"), Line(2, 100, "mine", true, "Me")}));
    auto* chat = Open();
    ASSERT_NE(chat, nullptr);
    auto* theirs = chat->scroll->adapter->HolderOf(1)->script.Get();
    auto* mine = chat->scroll->adapter->HolderOf(2)->script.Get();
    ASSERT_TRUE(theirs && mine);
    EXPECT_EQ(theirs->userNameText->text(), "Ann");
    // The 4 is the VIP level that the fixture's Line helper gives every author.
    EXPECT_EQ(theirs->vipText->text(), "VIP:4");
    EXPECT_EQ(mine->userNameText->text(), "You");
    // The own line carries level 4 as well, so the empty text follows from isMyMessage and not
    // from a missing level.
    EXPECT_EQ(mine->vipText->text(), "");
    EXPECT_FALSE(mine->actionsBtn);
    // the other player's name is the reply
    chat->inputField->SetText("ok");
    // The name text has its own button on the same object; pressing it puts the author in front of
    // what was typed.
    theirs->userNameText->gameObject()->GetComponent<SingleActionButton>()->InvokeAction();
    EXPECT_EQ(chat->inputField->text(), "Ann, ok");
}

TEST_F(ChatWindowTest, HostileTextsAreShownAsWrittenAndTheSpinnerStillGoesAway) {
    const std::string longText(10000, 'w');
    DataScript::UpdateChatCache(Update(CHAT_TAB::GLOBAL, {
                                                             Line(1, 5, "<color=red>link</color> <a href=x>"),
                                                             Line(2, 5, std::string("bad \xC3\x28 utf \xFF")),
                                                             Line(3, 5, "\u202Eright to left \u05E9\u05DC\u05D5\u05DD"),
                                                             Line(4, 5, "\xF0\x9F\x8F\xB0\xF0\x9F\x8F\xB9"),
                                                             Line(5, 5, ""),
                                                             Line(6, 5, longText),
                                                         }));
    auto* chat = Open();
    ASSERT_NE(chat, nullptr);
    Frames(30);
    EXPECT_FALSE(chat->scroll->SpinnerShown());
    // Six lines after the placeholder make 6 the index of the last one, the 10000-character text.
    auto* last = chat->scroll->adapter->HolderOf(6);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->script->messageText->text().size(), longText.size());
    EXPECT_GT(chat->scroll->adapter->list()->ItemSize(6), 200.0f);  // measured to its text
    // The list rests at its end, where a tall row takes up the view, so it is moved to row 1
    // before that row's holder is asked for.
    chat->scroll->adapter->list()->JumpTo(1);
    Frames(3);
    auto* tagged = chat->scroll->adapter->HolderOf(1);
    ASSERT_NE(tagged, nullptr);
    // With rich text off, the color and link tags are drawn as plain characters instead of being
    // interpreted.
    EXPECT_FALSE(tagged->script->messageText->richText());
}

}  // namespace
}  // namespace ChatTest
