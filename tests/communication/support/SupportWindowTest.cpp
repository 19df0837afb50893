// The support desk on its real templates and the real popup queue: the request lists, the form, the
// conversation with its bubbles, closing a request and the information box.
#include "communication/support/PopupSupportScript.hpp"
#include "communication/support/SingleSupportRequestScript.hpp"
#include "communication/support/SupportDialogItemScript.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RichText.hpp"
#include "tests/communication/news/NewsSupportFixture.hpp"

#include <string>
#include <vector>

namespace NewsSupportTest {
namespace {

// Two open requests, one waiting (status 0) and one answered (status 1), and one closed (status
// 2): every status the window tells apart. The ids 41, 42 and 7 return in the requests that the
// tests expect.
const char* const VIEW = R"({"openedComplaints":[
    {"status":0,"topic":"Lost my gold","time":"25.12.2026","compId":41},
    {"status":1,"topic":"Hero stuck","time":"24.12.2026","compId":42}],
  "closedComplaints":[{"status":2,"topic":"Old question","time":"01.12.2026","compId":7}],
  "canCreateComplaint":true})";

class SupportWindowTest : public NewsSupportFixture {
protected:
    // Can be called again while the window is up; the desk then shows the new view.
    PopupSupportScript* Open(const std::string& view = VIEW) {
        Receive(SUPPORT_COMMAND::GET_BUGREPORT, view);
        Settle();
        Frames(2);
        auto* popup = OnShow<PopupSupportScript>();
        EXPECT_NE(popup, nullptr) << LogText();
        return popup;
    }
    // Rows of the tab shown now. The list is built anew when the tab or the view changes, so
    // pointers from an earlier call must not be kept across such a step.
    static std::vector<SingleSupportRequestScript*> Rows(PopupSupportScript* popup) {
        std::vector<SingleSupportRequestScript*> rows;
        for (auto* child : popup->container->children()) {
            if (child->IsAlive()) {
                rows.push_back(child->GetComponent<SingleSupportRequestScript>());
            }
        }
        return rows;
    }
    static std::vector<SupportDialogItemScript*> Bubbles(PopupSupportScript* popup) {
        std::vector<SupportDialogItemScript*> bubbles;
        // An entry whose bubble has been destroyed is an empty reference and is left out.
        for (const auto& bubble : popup->dialogScripts) {
            if (bubble) {
                bubbles.push_back(bubble.Get());
            }
        }
        return bubbles;
    }
    // Joins title and text so that one comparison covers both. A hidden box gives a value of its
    // own, as its old texts may still be in place.
    std::string Info(PopupSupportScript* popup) const {
        return Shown(popup->infoViewGroup) ? TextOf(popup->infoViewGroupTitleText) + " / " + TextOf(popup->infoViewGroupInfoText)
                                           : "<hidden>";
    }
    // Takes the parsed colour without checking it, so it may only be given valid colour texts.
    static engine::Color Parse(const char* text) { return *engine::ui::RichText::ParseColor(text); }
};

TEST_F(SupportWindowTest, TabsListRequestsWithStatusIconIdColourAndCloseButton) {
    auto* popup = Open();
    ASSERT_NE(popup, nullptr);
    auto rows = Rows(popup);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(Shown(popup->createRequsetBtn));
    EXPECT_EQ(TextOf(rows[0]->requestNameText), "Lost my gold");
    EXPECT_EQ(TextOf(rows[0]->requestIdText), "# 41");
    EXPECT_EQ(rows[0]->requestIdText->color(), Parse("#F49601FF"));
    // Status 0 has an icon to itself; status 1 uses the other one, and so differs from it in both
    // icon and colour.
    EXPECT_EQ(rows[0]->statusImg->sprite(), statusSprites[2]);
    EXPECT_EQ(rows[1]->requestIdText->color(), Parse("#00B800FF")) << "answered";
    EXPECT_EQ(rows[1]->statusImg->sprite(), statusSprites[3]);
    EXPECT_TRUE(Shown(rows[1]->closeRequestBtn));

    popup->tabGroupScript->SetButtonActive(PopupSupportScript::CLOSED_TAB, true);
    Frame();
    // Fetched again after the frame, because the tab change has replaced the rows.
    rows = Rows(popup);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(Shown(rows[0]->closeRequestBtn)) << "a closed request cannot be closed again";
    EXPECT_FALSE(Shown(popup->createRequsetBtn));

    // With both lists empty, a notice takes the place of the list; the two groups are not shown
    // together.
    auto* empty = Open(R"({"openedComplaints":[],"closedComplaints":[],"canCreateComplaint":true})");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(Shown(empty->innerGroupEmptyRequsetsGO));
    EXPECT_FALSE(Shown(empty->innerGroupRequestsGO));
}

TEST_F(SupportWindowTest, CreatingNeedsPermissionAndBothFieldsThenReopensTheDesk) {
    auto* refused = Open(R"({"openedComplaints":[],"closedComplaints":[],"canCreateComplaint":false})");
    ASSERT_NE(refused, nullptr);
    // The button stays usable without permission, but explains the reason in the box instead of
    // opening the form.
    refused->createRequsetBtn->InvokeAction();
    EXPECT_EQ(Info(refused), "New request / You cannot open another request while one is waiting for an answer.");
    EXPECT_FALSE(Shown(refused->innerGroupCreateNewRequestGO));

    auto* popup = Open();
    ASSERT_NE(popup, nullptr);
    TakeRequests();
    // The button has two roles: the first press opens the form, and while the form is open a press
    // sends it.
    popup->createRequsetBtn->InvokeAction();
    ASSERT_TRUE(Shown(popup->innerGroupCreateNewRequestGO));
    EXPECT_FALSE(Shown(popup->innerGroupRequestsGO));
    popup->subjectInputField->SetText("Payment");
    // Spaces alone count as an empty field, so nothing is sent and the box names what is needed.
    popup->descriptionInputField->SetText("  ");
    popup->createRequsetBtn->InvokeAction();
    EXPECT_TRUE(TakeRequests().empty());
    EXPECT_EQ(Info(popup), "New request / Fill in both the subject and the description.");
    popup->infoViewCloseButton->InvokeAction();
    EXPECT_EQ(Info(popup), "<hidden>");

    // The subject is not typed again: the refused attempt has kept it, and it is part of the
    // request below.
    popup->descriptionInputField->SetText("Paid twice for \"gold\"");
    popup->createRequsetBtn->InvokeAction();
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{3, 3003, R"(["Payment","Paid twice for \"gold\""])"}}));
    // The fields are emptied when the request is sent, without waiting for the answer.
    EXPECT_EQ(popup->subjectInputField->text(), "");

    // A refusal is only logged. The desk is loaded again, with request 3001, only after a success.
    Receive(SUPPORT_COMMAND::ADD_NEW_COMPLAINT, "false");
    EXPECT_NE(LogText().find("Create new request fail!"), std::string::npos);
    EXPECT_TRUE(TakeRequests().empty());
    Receive(SUPPORT_COMMAND::ADD_NEW_COMPLAINT, "true");
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{3, 3001, ""}}));
    // The thanks stand over the list, which has already replaced the form.
    EXPECT_EQ(Info(popup), "Request sent / Thank you! Our support team will answer soon.");
    EXPECT_TRUE(Shown(popup->innerGroupRequestsGO));
}

struct HeaderCase {
    std::string topic;
    std::string header;
};

class SupportHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

// HeaderOf is called directly, without a window, so this suite needs no scene.
TEST_P(SupportHeaderTest, LongTopicsAreCutTo19CharactersAndDots) {
    EXPECT_EQ(PopupSupportScript::HeaderOf(GetParam().topic), GetParam().header);
}

// A topic of 20 characters stays whole. From 21 on, the first 19 are kept and three dots follow.
// The Cyrillic topic has 25 characters, each letter taking two bytes in UTF-8, so the cut has to
// count characters: counting bytes would end it far too early. The space at place 19 is kept
// before the dots.
INSTANTIATE_TEST_SUITE_P(Topics, SupportHeaderTest,
                         ::testing::Values(HeaderCase{"12345678901234567890", "12345678901234567890"},
                                           HeaderCase{"123456789012345678901", "1234567890123456789..."},
                                           HeaderCase{"Проблема с оплатой золота", "Проблема с оплатой ..."},
                                           HeaderCase{"", ""}));

TEST_F(SupportWindowTest, ConversationShowsBubblesTakesLinesAndStepsBack) {
    auto* popup = Open();
    ASSERT_NE(popup, nullptr);
    TakeRequests();
    // The second row is request 42. Nothing changes on screen until its details arrive.
    Rows(popup)[1]->itemBtn->InvokeAction();
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{3, 3002, "42"}}));
    Receive(SUPPORT_COMMAND::GET_COMPLAINT_DETAIL, R"({"status":1,"topic":"My hero is stuck in the wall","time":"t",
        "compId":42,"messages":[{"date":"d1","text":"Help","my":true},{"date":"d2","text":"On it","my":false}]})");
    // The header is shortened by the same rule: "My hero is stuck in" is exactly 19 characters
    // long.
    EXPECT_EQ(TextOf(popup->headerText), "My hero is stuck in...");
    EXPECT_TRUE(Shown(popup->dialogGroupGO));
    EXPECT_FALSE(Shown(popup->innerGroupGO));
    EXPECT_FALSE(Shown(popup->createRequsetBtn));
    EXPECT_TRUE(Shown(popup->dialogInputFieldGO));
    auto bubbles = Bubbles(popup);
    ASSERT_EQ(bubbles.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // name begins with the player's own template. The support's bubble must not.
    EXPECT_EQ(bubbles[0]->gameObject()->name().rfind("SupportDialogItemMy", 0), 0u) << bubbles[0]->gameObject()->name();
    EXPECT_EQ(bubbles[1]->gameObject()->name().rfind("SupportDialogItemMy", 0), std::string::npos);
    auto* fade = popup->dialogGroupGO->GetComponent<engine::ui::CanvasGroup>();
    EXPECT_FLOAT_EQ(fade->alpha(), 0) << "hidden until every bubble is measured";
    // Bubbles are measured over several frames. Only when each one has its size does the
    // conversation fade in, so they are not seen jumping into place.
    Frames(6);
    EXPECT_TRUE(bubbles[0]->sizeUpdated && bubbles[1]->sizeUpdated);
    EXPECT_FLOAT_EQ(fade->alpha(), 1);

    // An empty line is ignored, so pressing enter in an empty field sends nothing.
    popup->SubmitLine("");
    EXPECT_TRUE(TakeRequests().empty());
    popup->SubmitLine("Thanks");
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{3, 3004, R"([42,"Thanks"])"}}));
    // The new bubble comes from the server's message, not from the line that was sent.
    Receive(SUPPORT_COMMAND::ADD_NEW_ANSWER, R"({"date":"d3","text":"Thanks","my":true})");
    EXPECT_EQ(Bubbles(popup).size(), 3u);

    // Inside a conversation the close button leads back to the lists, with the header emptied and
    // the create button shown again.
    popup->closeBtn->InvokeAction();
    EXPECT_FALSE(Shown(popup->dialogGroupGO));
    EXPECT_TRUE(Shown(popup->innerGroupGO));
    EXPECT_EQ(TextOf(popup->headerText), "");
    EXPECT_TRUE(Shown(popup->createRequsetBtn));
    Receive(SUPPORT_COMMAND::ADD_NEW_ANSWER, R"({"date":"d4","text":"Late","my":false})");
    EXPECT_EQ(Bubbles(popup).size(), 3u) << "a message for a hidden conversation is dropped";
    // Closing goes through the queue, so it is given time to finish before the window is confirmed
    // as still open.
    Settle();
    EXPECT_EQ(OnShow<PopupSupportScript>(), popup) << "the close button stepped back, it did not close";

    Rows(popup)[0]->itemBtn->InvokeAction();
    // Status 2 marks a closed request: it can be read, but the input field is hidden.
    Receive(SUPPORT_COMMAND::GET_COMPLAINT_DETAIL,
            R"({"status":2,"topic":"Done","time":"t","compId":41,"messages":[]})");
    EXPECT_FALSE(Shown(popup->dialogInputFieldGO)) << "a closed request takes no more lines";
    // Pressed with the conversation open, unlike the close button above, which first returned to
    // the lists.
    popup->OnBackButton();
    Settle();
    EXPECT_EQ(OnShow<PopupSupportScript>(), nullptr) << "the back key closes the window at once";
}

TEST_F(SupportWindowTest, ClosingARequestAsksFirstAndReopensTheDesk) {
    auto* popup = Open();
    ASSERT_NE(popup, nullptr);
    TakeRequests();
    Rows(popup)[0]->closeRequestBtn->InvokeAction();
    ASSERT_TRUE(Shown(popup->infoDialogGO));
    // Answering no closes the question and sends nothing.
    popup->infoDialogNoBtn->InvokeAction();
    EXPECT_FALSE(Shown(popup->infoDialogGO));
    EXPECT_TRUE(TakeRequests().empty());

    Rows(popup)[0]->closeRequestBtn->InvokeAction();
    popup->infoDialogYesBtn->InvokeAction();
    // The id comes from the row that was pressed, so the dialog must remember it between the
    // question and the answer.
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{3, 3005, "41"}}));
    // Reset to -1 once sent, so no request remains chosen.
    EXPECT_EQ(popup->openedRequestDialogId, -1);
    // A refusal leaves only a line in the log. Request 3001 follows the second reply, the success.
    Receive(SUPPORT_COMMAND::CLOSE_REQUEST, "false");
    EXPECT_NE(LogText().find("Close request false result"), std::string::npos);
    Receive(SUPPORT_COMMAND::CLOSE_REQUEST, "true");
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{3, 3001, ""}}));
    EXPECT_EQ(Info(popup), "Request closed / The request has been closed.");

    // Sent while the window is open: it has to redraw with the single row left instead of placing
    // a second window in the queue.
    Receive(SUPPORT_COMMAND::GET_BUGREPORT, R"({"openedComplaints":[{"status":0,"topic":"Lost my gold",
        "time":"t","compId":42}],"closedComplaints":[],"canCreateComplaint":true})");
    Settle();
    EXPECT_EQ(OnShow<PopupSupportScript>(), popup) << "a fresh view redraws the same window";
    EXPECT_EQ(Rows(popup).size(), 1u);
}

TEST_F(SupportWindowTest, BubblesAreAtLeast300WideAndWrapAtTheParentWidthLess200) {
    auto* popup = Open();
    ASSERT_NE(popup, nullptr);
    Receive(SUPPORT_COMMAND::GET_COMPLAINT_DETAIL, R"({"status":0,"topic":"T","time":"t","compId":41,"messages":[
        {"date":"d","text":"Hi","my":false},
        {"date":"d","text":")" + std::string(600, 'w') + R"(","my":true}]})");
    Frames(6);
    auto bubbles = Bubbles(popup);
    ASSERT_EQ(bubbles.size(), 2u);
    // The background (the bubble's first child) carries the measured size.
    auto background = [](SupportDialogItemScript* bubble) {
        return engine::ui::RectTransform::Find(bubble->gameObject()->GetChild(0))->size();
    };
    // The short text needs less than the minimum, so the minimum decides.
    EXPECT_FLOAT_EQ(background(bubbles[0]).x, SupportDialogItemScript::MIN_BACKGROUND_WIDTH);
    auto* longBubble = engine::ui::RectTransform::Find(bubbles[1]->gameObject());
    const float parent = longBubble->parentRect()->size().x;
    auto* text = engine::ui::RectTransform::Find(bubbles[1]->messageText->gameObject());
    // The long text would run past the limit, so it is held to the parent's width less the margin.
    // For a parent of 1000 and a margin of 200, the text is 800 wide.
    EXPECT_FLOAT_EQ(text->size().x, parent - SupportDialogItemScript::WRAP_MARGIN);
    // The background extends 50 beyond the text in width, so the same example gives 850.
    EXPECT_FLOAT_EQ(background(bubbles[1]).x, parent - SupportDialogItemScript::WRAP_MARGIN + 50);
    EXPECT_GT(background(bubbles[1]).y, background(bubbles[0]).y) << "the long message wraps onto more lines";
    // The bubble itself takes the height of its background, so that the next bubble starts below
    // it rather than on top of it.
    EXPECT_FLOAT_EQ(longBubble->size().y, background(bubbles[1]).y);
}

}  // namespace
}  // namespace NewsSupportTest
