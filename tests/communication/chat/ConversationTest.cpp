// The mail window's conversation side: replies and pushes by conversation, the empty text, sending, the
// partner menu and the ADD_FRIEND reply, with the real message templates.
#include "ChatFixture.hpp"

#include "communication/mail/MailConversation.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

#include <gtest/gtest.h>

namespace ChatTest {
namespace {

using engine::ui::RectTransform;
using MailAndReports::ConversationMessageView;
using MailAndReports::SingleConversationView;

// Builds a small mail window by hand, wires its widgets into MailConversation and feeds it server
// commands through the CHAT buffer. Reply delivers a whole conversation, which becomes the current
// one; PushNew delivers new messages, which are added if they belong to the current conversation
// and otherwise mark that partner's row. The window asks mailTabShown whether the mail tab is open
// and reports rows through markRowAsNew, and the fixture backs these with mailTab and marked. The
// parts are filled in before Listen is called, so they are in place when the first command
// arrives.
class ConversationTest : public ChatFixture {
protected:
    void SetUp() override {
        // The base SetUp has to come first: the chat components and the template library used
        // below are prepared there.
        ChatFixture::SetUp();
        engine::Localization::Instance().LoadFromText(R"({"EN": {"POPUP_REPORTS_EMPTY_MESSAGES": "No messages"}})");
        window = engine::SceneObject::Create("Mail");
        window->AddComponent<engine::ui::Canvas>();
        auto* view = RectTransform::Of(engine::SceneObject::Create("Messages", window));
        // The view needs a real size because the list works within it; the viewport then stretches
        // over it through its anchors.
        view->SetSizeDelta({900, 400});
        auto* viewport = RectTransform::Of(engine::SceneObject::Create("Viewport", view->gameObject()));
        viewport->SetAnchors({0, 0}, {1, 1});
        auto* content = RectTransform::Of(engine::SceneObject::Create("Content", viewport->gameObject()));
        auto* scroll = view->gameObject()->AddComponent<engine::ui::ScrollRect>();
        scroll->SetHorizontal(false);
        scroll->SetViewport(viewport);
        scroll->SetContent(content);
        auto* messages = view->gameObject()->AddComponent<MailAndReports::MailMessagesScroll>();
        messages->myPrefab = library->LoadTemplate("ConvMyItem");
        messages->otherPrefab = library->LoadTemplate("ConvOtherItem");
        conversation.parts.messages = messages;
        conversation.parts.inputField =
            engine::SceneObject::Create("Input", window)->AddComponent<engine::ui::InputField>();
        conversation.parts.sendMsgBtn = engine::SceneObject::Create("Send", window)->AddComponent<SingleActionButton>();
        auto* menu = engine::SceneObject::Create("Actions", window);
        menu->AddComponent<SingleActionButton>();
        // The menu starts hidden, so seeing it active later proves that OpenActions showed it.
        menu->SetActive(false);
        conversation.parts.actionsGO = menu;
        for (const char* name : {"Profile", "AddFriend"}) {
            auto* button = engine::SceneObject::Create(name, menu);
            // 99, 99 is neither of the positions the menu test expects, so a match there shows
            // that OpenActions placed the button itself.
            RectTransform::Of(button)->SetAnchoredPosition({99, 99});
            conversation.parts.actionButtons.emplace_back(button->AddComponent<SingleActionButton>());
        }
        conversation.parts.emptyText = engine::SceneObject::Create("Empty", window)->AddComponent<engine::ui::Label>();
        // Reads the member on each call, so a test can change tabs by setting mailTab after SetUp.
        conversation.mailTabShown = [this] { return mailTab; };
        conversation.markRowAsNew = [this](std::int64_t userId) { marked.push_back(userId); };
        conversation.Listen(window);
        Frames(5);
    }

    // Builds a view whose message ids are the conversation id and a running number, so texts a and
    // b for id 5 get "5-0" and "5-1". The conversation id doubles as the partner's user id.
    static SingleConversationView Conversation(std::int64_t id, std::vector<std::string> texts, bool friends = false) {
        SingleConversationView view;
        view.user = SimpleUserView{id, "User" + std::to_string(id), "", 1};
        view.conversationId = id;
        view.isUserInFriends = friends;
        // Creates the list even when there are no texts. An empty list means a conversation
        // without messages, which is handled differently from a view with no list at all.
        view.conversation.emplace();
        int n = 0;
        for (auto& text : texts) {
            // Braced initializers run left to right, so n has already been raised when n % 2 is
            // evaluated: the first message is the partner's, the second is the player's own, and
            // so on.
            view.conversation->push_back(ConversationMessageView{std::to_string(id) + "-" + std::to_string(n++), text,
                                                                 "now", n % 2 == 0});
        }
        return view;
    }
    void Reply(const SingleConversationView& view) { buffer.ExecuteCommand(15005, engine::json::Write(view)); }
    void PushNew(const SingleConversationView& view) { buffer.ExecuteCommand(15007, engine::json::Write(view)); }
    MailAndReports::MailMessagesScroll& Messages() { return *conversation.parts.messages; }
    // Reads the adapter's data and not its holders, so messages scrolled out of view are included.
    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (const auto& m : Messages().adapter->data) {
            out.push_back(m->messageView.message);
        }
        return out;
    }

    engine::SceneObject* window = nullptr;
    MailAndReports::MailConversation conversation;
    bool mailTab = true;
    std::vector<std::int64_t> marked;
};

TEST_F(ConversationTest, PushForAnotherConversationMarksItsRowAndLeavesTheShownOneAlone) {
    Reply(Conversation(5, {"a", "b"}));
    Frames(40);
    PushNew(Conversation(8, {"elsewhere"}));
    Frames(10);
    // The mark carries 8, the id of the conversation that is not on screen.
    EXPECT_EQ(marked, std::vector<std::int64_t>{8});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"a", "b"}));

    // The id matches the conversation shown, so c is added after a and b instead of replacing
    // them.
    PushNew(Conversation(5, {"c"}));
    Frames(40);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Messages().ItemCount(), 3);
    EXPECT_NE(Messages().adapter->HolderOf(2), nullptr) << "scrolled to the new message";
    EXPECT_FALSE(conversation.parts.emptyText->gameObject()->activeSelf());
}

TEST_F(ConversationTest, EmptyConversationShowsTheEmptyTextAndDropsThePreviousMessages) {
    Reply(Conversation(5, {"a", "b"}));
    Frames(40);
    // This reply has a list with nothing in it, so it replaces the messages of conversation 5 and
    // brings up the empty text.
    Reply(Conversation(6, {}));
    Frames(5);
    auto* empty = conversation.parts.emptyText.Get();
    EXPECT_TRUE(empty->gameObject()->activeSelf());
    EXPECT_EQ(empty->text(), "No messages");
    EXPECT_EQ(RectTransform::Of(empty->gameObject())->anchoredPosition(), (engine::Vec2{0, 30}));
    EXPECT_EQ(Messages().ItemCount(), 0);
}

TEST_F(ConversationTest, RepliesAndPushesOnTheReportTabAreDropped) {
    // Set before either command arrives, since the tab is asked about when a command is handled.
    mailTab = false;
    Reply(Conversation(5, {"a"}));
    PushNew(Conversation(5, {"b"}));
    Frames(10);
    // Neither command becomes the current conversation or marks a row, so nothing is kept back for
    // when the mail tab opens.
    EXPECT_EQ(conversation.currentConversationView, nullptr);
    EXPECT_TRUE(marked.empty());
    EXPECT_EQ(Messages().ItemCount(), 0);
}

TEST_F(ConversationTest, ReplyWithoutAMessageListIsLoggedAndIgnored) {
    // The user is present and just the list is missing, which is enough for the view to be refused
    // and no conversation to become current.
    buffer.ExecuteCommand(15005, R"({"conversationId":5,"user":{"userId":5}})");
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "Null view or conversation"));
    EXPECT_EQ(conversation.currentConversationView, nullptr);
}

// Three sends are tried without a request going out: with no conversation, with a conversation
// that has no user, and with an empty text. The input is cleared even after a send that had no
// partner.
TEST_F(ConversationTest, SendingNeedsATextAndAPartnerAndAlwaysClearsTheInput) {
    auto& input = *conversation.parts.inputField;
    input.SetText("nobody to send to");
    conversation.parts.sendMsgBtn->InvokeAction();
    EXPECT_TRUE(ChatRequests().empty());
    EXPECT_EQ(input.text(), "");

    // a conversation whose other player is gone shows its messages but sends nothing
    auto orphan = Conversation(9, {"old words"});
    // The conversation id 9 stays set, so the send below is held back by the missing user and not
    // by a missing id.
    orphan.user.reset();
    Reply(orphan);
    Frames(40);
    EXPECT_EQ(Texts(), std::vector<std::string>{"old words"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "has no other player"));
    input.SetText("hello?");
    conversation.parts.sendMsgBtn->InvokeAction();
    EXPECT_TRUE(ChatRequests().empty());

    Reply(Conversation(5, {"a"}));
    // Clears the record so that the comparison below covers both presses; the empty one adds
    // nothing to it.
    ChatRequests();
    input.SetText("");
    conversation.parts.sendMsgBtn->InvokeAction();
    input.SetText("hi");
    conversation.parts.sendMsgBtn->InvokeAction();
    EXPECT_EQ(ChatRequests(), (std::vector<Sent>{{15, 15006, R"([5,"hi"])"}}));
    EXPECT_EQ(input.text(), "");
}

TEST_F(ConversationTest, PartnerMenuOffersAddFriendOnlyToStrangersUntilTheServerSaysYes) {
    struct Case {
        bool friends;
        engine::Vec2 profileAt;
        bool addShown;
    };
    // For a friend the profile button stands alone in the centre; for a stranger it moves 220 to
    // the left and the add button is shown beside it.
    const Case cases[] = {{true, {0, 0}, false}, {false, {-220, 0}, true}};
    for (const auto& c : cases) {
        Reply(Conversation(5, {"a"}, c.friends));
        conversation.OpenActions();
        auto& profile = *conversation.parts.actionButtons[0];
        EXPECT_TRUE(conversation.parts.actionsGO->activeSelf());
        EXPECT_EQ(RectTransform::Of(profile.gameObject())->anchoredPosition(), c.profileAt) << c.friends;
        EXPECT_EQ(conversation.parts.actionButtons[1]->gameObject()->activeSelf(), c.addShown) << c.friends;
    }
    ChatRequests();
    // The stranger's conversation was the last one loaded, so this press asks to add user 5.
    conversation.parts.actionButtons[1]->InvokeAction();
    EXPECT_EQ(ChatRequests(), (std::vector<Sent>{{1, 1026, "5"}}));
    EXPECT_FALSE(conversation.parts.actionsGO->activeSelf());

    UserBuffer userBuffer;
    // The request alone does not change the friend state; the reply "true" to command 1026 does,
    // and the reopened menu then leaves the add button out.
    userBuffer.ExecuteCommand(1026, "true");
    conversation.OpenActions();
    EXPECT_FALSE(conversation.parts.actionButtons[1]->gameObject()->activeSelf());
    conversation.parts.actionButtons[0]->InvokeAction();
    // TakeSent is used here because ChatRequests filters family 1 down to command 1026 and would
    // drop the profile request 1022.
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{1, 1022, "5"}}));
}

}  // namespace
}  // namespace ChatTest
