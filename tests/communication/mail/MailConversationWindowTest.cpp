// The MAIL tab's conversation in the window: a row click asks for it, the reply fills the message list, pushes
// append to it or mark the row of another conversation as new, and the REPORT tab forgets it.
#include "tests/communication/mail/MailWindowFixture.hpp"

#include "communication/chat/ChatBuffer.hpp"
#include "communication/chat/SingleConversationView.hpp"
#include "communication/mail/MailMessagesScroll.hpp"
#include "engine/json/JsonMapper.hpp"
#include "engine/ui/InputField.hpp"

#include <gtest/gtest.h>

namespace MailWindowTest {
namespace {

using MailAndReports::ConversationMessageView;
using MailAndReports::SingleConversationView;

// Conversation traffic comes in through the chat buffer and the rows through the fixture's report
// buffer; both reach the same window.
class MailConversationWindowTest : public MailWindowFixture {
protected:
    // Conversation id and the other player's id are the row's id.
    static SingleConversationView Conversation(std::int64_t id, std::vector<std::string> texts) {
        // Messages are numbered from 0 within each view, so conversation 5 gets the ids "5-0",
        // "5-1" and so on, and the even ones are the player's own.
        SingleConversationView view;
        view.user = SimpleUserView{id, "User" + std::to_string(id), "", 1};
        view.conversationId = id;
        view.conversation.emplace();
        int n = 0;
        for (auto& text : texts) {
            view.conversation->push_back(
                ConversationMessageView{std::to_string(id) + "-" + std::to_string(n), text, "now", n % 2 == 0});
            ++n;
        }
        return view;
    }
    // The view goes through JSON text, as the buffer takes it. The 40 frames of 0.016 make 0.64
    // seconds, more than the half second a scroll to a new message takes.
    void Chat(int command, const SingleConversationView& view) {
        chat.ExecuteCommand(command, engine::json::Write(view));
        Frames(40);
    }
    // In data order, whether or not a message is in view. The result is also empty while the
    // window has no message list or adapter yet.
    static std::vector<std::string> Texts(MailAndReports::MailAndReportsScript* window) {
        std::vector<std::string> out;
        if (window->messages && window->messages->adapter) {
            for (const auto& m : window->messages->adapter->data) {
                out.push_back(m->messageView.message);
            }
        }
        return out;
    }
    // A MAIL page of rows 5, 6 and 7, all read, the first shown opening by itself.
    MailAndReports::MailAndReportsScript* OpenWithRows() {
        auto* window = Open(MAIL_AND_REPORTS_TAB_ID::MAIL);
        if (window == nullptr) {
            return nullptr;
        }
        // Drops the request for the first page, so the next TakeRequests starts with what the
        // received rows cause.
        SettleList();
        TakeRequests();
        Receive(REPORT_COMMAND::GET_REPORTS_LIST, R"({"mailPreviews":[)" + Row(5, 0, true) + "," + Row(6, 0, true) +
                                                      "," + Row(7, 0, true) +
                                                      R"(],"selectedTabId":0,"firstShowIndex":0})");
        // Time for row 5 to open by itself, which sends the first conversation request. Tests that
        // do not want it take it away first.
        Frames(3);
        return window;
    }

    ChatBuffer chat;
};

TEST_F(MailConversationWindowTest, RowClickAsksForTheConversationAndTheReplyFillsTheList) {
    auto* window = OpenWithRows();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{15, 15005, "[5,0,20]"}})) << "the first row opens by itself";
    Chat(15005, Conversation(5, {"hello", "hi"}));
    EXPECT_EQ(Texts(window), (std::vector<std::string>{"hello", "hi"}));
    ASSERT_TRUE(window->conversation.currentConversationView);
    EXPECT_EQ(window->conversation.currentConversationView->conversationId, 5);

    auto rows = RowsShown(window);
    ASSERT_GE(rows.size(), 2u);
    // Rows come in item order, so this is row 6, which is not the one shown.
    rows[1]->button->InvokeAction();
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{15, 15005, "[6,0,20]"}}));
    Chat(15005, Conversation(6, {"other"}));
    // A reply replaces the list: nothing of conversation 5 is left in front of it.
    EXPECT_EQ(Texts(window), (std::vector<std::string>{"other"}));
}

TEST_F(MailConversationWindowTest, PushesAppendToTheShownConversationOrMarkTheirRowAsNew) {
    auto* window = OpenWithRows();
    ASSERT_NE(window, nullptr);
    Chat(15005, Conversation(5, {"hello"}));
    TakeRequests();

    // Numbering restarts in each view, so this message has the id "5-0", the same as "hello". It
    // is appended all the same.
    Chat(15007, Conversation(5, {"again"}));
    EXPECT_EQ(Texts(window), (std::vector<std::string>{"hello", "again"}));

    auto rows = RowsShown(window);
    ASSERT_GE(rows.size(), 3u);
    // Row 7 must start with the read background, or the change after the push would prove nothing.
    EXPECT_EQ(rows[2]->backgroundImg->sprite(), window->messagesTabNoMessageSprite);
    Chat(15007, Conversation(7, {"elsewhere"}));
    EXPECT_EQ(Texts(window), (std::vector<std::string>{"hello", "again"}));
    EXPECT_EQ(rows[2]->backgroundImg->sprite(), window->messagesTabHasNewSprite);
    // Only the row of the pushed conversation changes: row 6 stays read and row 5 stays the
    // current one.
    EXPECT_EQ(rows[1]->backgroundImg->sprite(), window->messagesTabNoMessageSprite);
    EXPECT_EQ(rows[0]->backgroundImg->sprite(), window->messagesTabCurrentSprite);
}

TEST_F(MailConversationWindowTest, SendGoesToThePartnerAndTheReportTabForgetsTheConversation) {
    auto* window = OpenWithRows();
    ASSERT_NE(window, nullptr);
    Chat(15005, Conversation(5, {"hello"}));
    TakeRequests();
    auto* input = window->inputField->GetComponent<engine::ui::InputField>();
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(window->sendMsgBtn);
    input->SetText("hey");
    window->sendMsgBtn->InvokeAction();
    const auto sent = TakeRequests();
    // Exactly one request, so sending does not also ask for the conversation or a page again.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].family, 15);
    EXPECT_NE(sent[0].data.find("hey"), std::string::npos) << sent[0];
    EXPECT_EQ(input->text(), "");

    // Button 1 is the REPORT tab. Leaving MAIL clears the current conversation, so the push below
    // has none to belong to, even though its id is the one shown before.
    window->upperTabGroup->SetButtonActive(1, true);
    EXPECT_FALSE(window->conversation.currentConversationView);
    Chat(15007, Conversation(5, {"late"}));
    // The old message stays in the data; the switch forgets which conversation is shown but does
    // not empty the list.
    EXPECT_EQ(Texts(window), (std::vector<std::string>{"hello"})) << "pushes on the REPORT tab are dropped";
}

}  // namespace
}  // namespace MailWindowTest
