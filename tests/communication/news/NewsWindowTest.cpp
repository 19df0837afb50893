// The news window on its real templates and the real popup queue: cards, pull-to-refresh and its spinner,
// comment blocks (older pages, collapsing, pushed comments, sending) and polls, shown and off screen.
#include "communication/news/NewsCommentItemScript.hpp"
#include "communication/news/NewsCommentsScript.hpp"
#include "communication/news/NewsInterviewProgressScript.hpp"
#include "communication/news/NewsInterviewQuestionScript.hpp"
#include "communication/news/NewsPreviewScript.hpp"
#include "communication/news/PopupNewsScript.hpp"
#include "engine/platform/Application.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RecyclingList.hpp"
#include "tests/communication/news/NewsSupportFixture.hpp"

#include <string>
#include <vector>

namespace NewsSupportTest {
namespace {

// Builds a comment block with the indexes from "from" up to but not including "to". The count is
// the total the server claims and need not match the list: Comments(9, 23, 20, 23) says 23 and
// carries 20, 21 and 22. The minute is the last digit of the index, which keeps it at two digits,
// so comment 20 is dated 10:00.
std::string Comments(int newsId, int count, int from, int to) {
    std::string list;
    for (int i = from; i < to; ++i) {
        list += std::string(list.empty() ? "" : ",") + R"({"commentIndex":)" + std::to_string(i) +
                R"(,"userId":)" + std::to_string(100 + i) + R"(,"date":"26.12.2026 10:0)" + std::to_string(i % 10) +
                R"(.0","text":"Comment )" + std::to_string(i) + R"(","nickName":"Player)" + std::to_string(i) +
                R"(","avatar":"avatar_)" + std::to_string(i) + R"(","vipText":"VIP 1"})";
    }
    return R"({"commentsCount":)" + std::to_string(count) + R"(,"newsId":)" + std::to_string(newsId) +
           R"(,"comments":[)" + list + R"(],"userAvatarUrl":"my_avatar"})";
}

// The three options always hold 5, 3 and 2 of 10 votes. Options are numbered from 1, so the
// default 0 for the voted one matches none of them.
std::string Poll(int newsId, bool canVote, int voted = 0) {
    return R"({"newsId":)" + std::to_string(newsId) + R"(,"votesCount":10,"questionText":"Which hero?","canVote":)" +
           (canVote ? "true" : "false") + R"(,"votedForIndex":)" + std::to_string(voted) +
           R"(,"items":[{"index":1,"votesCount":5,"percent":50,"text":"Astrid"},)"
           R"({"index":2,"votesCount":3,"percent":30,"text":"Bjorn"},)"
           R"({"index":3,"votesCount":2,"percent":20,"text":"Cara"}]})";
}

// Both strings go into the JSON as they are. The extra part must therefore begin with its own
// comma, and a backslash or quote in the body must already be escaped for JSON.
std::string Item(int id, const std::string& extra = "", const std::string& body = "Body") {
    return R"({"topic":"Topic )" + std::to_string(id) + R"(","time":"26.12.2026","previewText":")" + body +
           R"(","id":)" + std::to_string(id) + extra + "}";
}

// An empty vector gives a valid view with an empty news array.
std::string News(const std::vector<std::string>& items) {
    std::string list;
    for (const auto& item : items) {
        list += (list.empty() ? "" : ",") + item;
    }
    return R"({"type":1,"priority":1,"prefabUrl":"ab%localbundle%popup%1#PopupNews","news":[)" + list + "]}";
}

class NewsWindowTest : public NewsSupportFixture {
protected:
    PopupNewsScript* Open(const std::string& view) {
        Receive(SUPPORT_COMMAND::GET_NEWS, view);
        Settle();
        // The queue has put the window up by now; these frames let the list lay out and measure
        // its cards before a test looks at them.
        Frames(8);
        auto* popup = OnShow<PopupNewsScript>();
        // A failed expectation does not stop the test, so callers still check the returned pointer
        // before they use it.
        EXPECT_NE(popup, nullptr) << LogText();
        return popup;
    }
    // Null when the card at that index is out of sight, because only cards in view have an object.
    static NewsPreviewScript* Card(PopupNewsScript* popup, int index) { return popup->newsScroll->CardOf(index); }
    static engine::SceneObject* Spinner(PopupNewsScript* popup) {
        return popup->newsScroll->adapterParams.krytilkoGO.Get();
    }
    // Lists the comments in the order of their rows on screen, so one comparison covers both which
    // are shown and how they are sorted.
    static std::vector<int> RowIndexes(NewsCommentsScript* block) {
        std::vector<int> out;
        for (auto* row : block->Rows()) {
            out.push_back(row->response().commentIndex);
        }
        return out;
    }
    static std::string Label(const engine::Ref<SingleActionButton>& button) {
        return TextOf(button->gameObject()->GetComponentInChildren<AbstractText>(true));
    }
};

TEST_F(NewsWindowTest, CardsShowTopicEscapedBodyPollQuestionAndErrorCards) {
    // JSON turns each double backslash into one, so the card receives a backslash with n and a
    // backslash with q. It makes a line break of the first itself. The item with id -1 stands for
    // news that failed to load.
    auto* popup = Open(News({Item(3, ",\"interview\":" + Poll(3, true)), Item(2, "", R"(Line\\nnext \\q)"),
                             Item(-1)}));
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->newsScroll->data().size(), 3u);
    EXPECT_FALSE(Shown(Spinner(popup))) << "the spinner goes after the first layout";

    auto* poll = Card(popup, 0);
    ASSERT_NE(poll, nullptr);
    EXPECT_EQ(TextOf(poll->header), "Topic 3");
    // The poll's question is appended to the body in its own colour instead of getting a separate
    // text.
    EXPECT_EQ(TextOf(poll->tmpText), "Body <color=#ffd34dff>Which hero?</color>");
    EXPECT_TRUE(Shown(poll->interviewGO));
    EXPECT_FALSE(Shown(poll->commentsGO));

    auto* escaped = Card(popup, 1);
    ASSERT_NE(escaped, nullptr);
    EXPECT_EQ(TextOf(escaped->tmpText), "Line\nnext \\q") << "a bad escape stays as it stands";
    auto* error = Card(popup, 2);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(TextOf(error->header), "The news could not be loaded");
    EXPECT_GT(popup->newsScroll->data()[0]->estimatedSize, 0) << "cards are measured from their content";
}

TEST_F(NewsWindowTest, EmptyFirstViewLogsAndLeavesNoSpinner) {
    // Without items there is no card to lay out, yet the spinner still has to go.
    auto* popup = Open(News({}));
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(LogText().find("Empty news!"), std::string::npos);
    EXPECT_TRUE(popup->newsScroll->data().empty());
    EXPECT_FALSE(Shown(Spinner(popup)));
}

TEST_F(NewsWindowTest, PullAsksOnceAndTheReplyGoesOnTopAfterTheSpinnerHasShown) {
    auto* popup = Open(News({Item(5), Item(4)}));
    ASSERT_NE(popup, nullptr);
    TakeRequests();
    auto* list = popup->newsScroll->list.Get();
    auto* content = engine::ui::RectTransform::Find(list->gameObject()->Find("Content"));
    ASSERT_NE(content, nullptr);
    // Moves the clock past the 2 s limit between pulls, so that the first pull below is accepted.
    Frame(2.1);
    // Dragging the content 300 below its resting place is the pull. The list notices it in the
    // next frame.
    content->SetAnchoredPosition({0, -300});
    Frame(1.0 / 60);
    // The first number is the id of the top card, the newest one the window holds.
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{3, 3010, "[5,2]"}}));
    EXPECT_TRUE(Shown(Spinner(popup)));
    EXPECT_EQ(Spinner(popup)->GetComponent<engine::ui::Graphic>()->color(), popup->krytilkoOnUpdateColor);
    // The same drag again, only a few frames later, falls inside the 2 s and must not send a
    // second request.
    content->SetAnchoredPosition({0, -300});
    Frames(3);
    EXPECT_TRUE(TakeRequests().empty()) << "one pull per 2 s";

    Frame(0.2);
    // The reply comes early on purpose: it is held back until the spinner has been visible long
    // enough, so the list stays at two cards for now.
    Receive(SUPPORT_COMMAND::UPDATE_NEWS, News({Item(8), Item(7), Item(5, "", "Changed")}));
    Frames(10);  // 0.2 + 10/60 s: still under 0.7 s
    EXPECT_EQ(popup->newsScroll->data().size(), 2u);
    EXPECT_TRUE(Shown(Spinner(popup)));
    // About 0.42 s have passed since the pull; 0.4 s more makes 0.82 s, which crosses the 0.7 s,
    // and the held reply goes in.
    Frame(0.4);
    Frames(2);
    // The three entries of the reply go in front of the two already there, 3 + 2 = 5. The map by
    // id has one entry for news 5, and that is now the changed one.
    ASSERT_EQ(popup->newsScroll->data().size(), 5u);
    EXPECT_EQ(popup->newsScroll->data()[0]->newsId, 8);
    EXPECT_EQ(popup->newsScroll->data()[1]->newsId, 7);
    EXPECT_EQ(popup->newsScroll->data()[2]->newsId, 5);
    EXPECT_EQ(popup->newsById.at(5)->newsItemPreview->previewText, "Changed") << "the same id is replaced";
    EXPECT_FALSE(Shown(Spinner(popup)));
    // Start and update use different spinner colours, and the start colour has to return once the
    // update is over.
    EXPECT_EQ(Spinner(popup)->GetComponent<engine::ui::Graphic>()->color(), popup->krytilkoOnStartColor);
}

TEST_F(NewsWindowTest, APullWithoutAnswerGivesTheSpinnerUp) {
    auto* popup = Open(News({Item(5)}));
    ASSERT_NE(popup, nullptr);
    auto* content = engine::ui::RectTransform::Find(popup->newsScroll->list->gameObject()->Find("Content"));
    Frame(2.1);
    content->SetAnchoredPosition({0, -300});
    Frame(1.0 / 60);
    ASSERT_TRUE(Shown(Spinner(popup)));
    // Runs for the whole timeout plus 0.2 s, so rounding to whole frames cannot end the wait too
    // early.
    Frames(int((popup->krytilkoTimeout + 0.2F) * 60));
    EXPECT_FALSE(Shown(Spinner(popup)));
}

TEST_F(NewsWindowTest, CommentBlockPagesCollapsesRestoresAndTakesPushes) {
    // The server claims 23 comments but sends only the last three, so there are older ones to ask
    // for.
    auto* popup = Open(News({Item(9, ",\"comments\":" + Comments(9, 23, 20, 23))}));
    ASSERT_NE(popup, nullptr);
    TakeRequests();
    auto* block = Card(popup, 0)->comments.Get();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(RowIndexes(block), (std::vector<int>{20, 21, 22}));
    EXPECT_EQ(TextOf(block->Rows()[0]->time), "26.12.2026 10:00");
    // Nothing has been expanded yet, so there is nothing to collapse.
    EXPECT_FALSE(Shown(block->collapseButtonGO));
    ASSERT_TRUE(Shown(block->nextCommentsButtonGO));
    EXPECT_EQ(Label(block->nextCommentsButtonGO), "PREVIOUS COMMENTS");

    block->nextCommentsButtonGO->InvokeAction();
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{3, 3007, "[9,10,20]"}}));
    // Ten older comments, 10 to 19, join the three shown: 13 rows, with 10 now at the front.
    Receive(SUPPORT_COMMAND::GET_COMMENTS, Comments(9, 23, 10, 20));
    Frames(2);
    EXPECT_EQ(RowIndexes(block).size(), 13u);
    EXPECT_EQ(RowIndexes(block).front(), 10);
    EXPECT_TRUE(Shown(block->collapseButtonGO));

    Frames(2);
    // The height is read after extra frames, since the card is measured again once the new rows
    // are laid out.
    const float expanded = popup->newsById.at(9)->estimatedSize;
    block->collapseButtonGO->InvokeAction();
    Frames(3);
    EXPECT_EQ(RowIndexes(block), (std::vector<int>{20, 21, 22}));
    // Ten rows disappear. Asking for a drop of more than 9 x 40 = 360 proves that their space is
    // gone without fixing the exact height of a row.
    EXPECT_LT(popup->newsById.at(9)->estimatedSize, expanded - 9 * 40) << "the card shrinks without the rows";
    // The list must use the new height as well, or the cards below would stay where the tall card
    // had pushed them.
    EXPECT_FLOAT_EQ(popup->newsScroll->list->ItemSize(0), popup->newsById.at(9)->estimatedSize);
    // The oldest shown comment goes back to 20, matching the three rows that remain.
    EXPECT_EQ(block->oldestCommentId, 20);
    block->nextCommentsButtonGO->InvokeAction();
    Frames(2);
    EXPECT_TRUE(TakeRequests().empty()) << "the collapsed comments come back without a request";
    EXPECT_EQ(RowIndexes(block).size(), 13u);

    // A push uses the same command as a page. Index 23 is newer than the last row, 22, so it waits
    // behind the button for new comments instead of appearing at once.
    Receive(SUPPORT_COMMAND::GET_COMMENTS, Comments(9, 24, 23, 24));
    Frames(2);
    ASSERT_TRUE(Shown(block->newCommentsButtonGO));
    EXPECT_EQ(Label(block->newCommentsButtonGO), "NEW COMMENTS (1)");
    block->newCommentsButtonGO->InvokeAction();
    Frames(2);
    EXPECT_EQ(RowIndexes(block).back(), 23);
    EXPECT_FALSE(Shown(block->newCommentsButtonGO));
}

TEST_F(NewsWindowTest, SendingTakesOnlyTextThatIsNotBlankAndEmptiesTheInput) {
    auto* popup = Open(News({Item(9, ",\"comments\":" + Comments(9, 2, 0, 2))}));
    ASSERT_NE(popup, nullptr);
    TakeRequests();
    auto* block = Card(popup, 0)->comments.Get();
    // Blank text sends nothing but is still cleared, so the field is empty after either press.
    block->myCommentText->SetText("   ");
    block->sendMyCommentButton->InvokeAction();
    EXPECT_TRUE(TakeRequests().empty());
    EXPECT_EQ(block->myCommentText->text(), "");
    block->myCommentText->SetText("Great news \"ok\"");
    block->sendMyCommentButton->InvokeAction();
    // The text travels inside a JSON array, so its quotes arrive escaped.
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{3, 3006, R"([9,"Great news \"ok\""])"}}));
    EXPECT_EQ(block->myCommentText->text(), "");
}

TEST_F(NewsWindowTest, RepliesForCardsOutOfSightUpdateTheirModelsOnly) {
    std::vector<std::string> items;
    // Twenty cards with ids 30 down to 11: more than fit on screen, with id 11 at index 19 as the
    // last.
    for (int id = 30; id > 10; --id) {
        items.push_back(Item(id, ",\"comments\":" + Comments(id, 3, 0, 3) + ",\"interview\":" + Poll(id, true)));
    }
    auto* popup = Open(News(items));
    ASSERT_NE(popup, nullptr);
    const auto model = popup->newsById.at(11);
    ASSERT_EQ(popup->newsScroll->CardOf(19), nullptr) << "the last card is out of sight";
    // Any positive height will do as a marker. If it survives, the reply left the card alone; a
    // negative value means that the card has to be measured again.
    model->estimatedSize = 321;

    // The count rises from 3 to 9, but without any comments there is nothing to merge and the
    // height still holds.
    Receive(SUPPORT_COMMAND::GET_COMMENTS, R"({"commentsCount":9,"newsId":11,"comments":[]})");
    EXPECT_FLOAT_EQ(model->estimatedSize, 321) << "a larger count without comments changes nothing";
    EXPECT_FALSE(model->newsItemPreview->comments->newComments.has_value());
    // Comment 3 follows the known 0 to 2, so it is kept as new, and the model is marked for
    // measuring although no card exists to show it.
    Receive(SUPPORT_COMMAND::GET_COMMENTS, Comments(11, 4, 3, 4));
    EXPECT_LT(model->estimatedSize, 0);
    ASSERT_TRUE(model->newsItemPreview->comments->HasNewComments());

    // The marker is set again so that the poll's reply is judged on its own.
    model->estimatedSize = 321;
    Receive(SUPPORT_COMMAND::INTERVIEW_UPDATE, Poll(11, false, 2));
    EXPECT_LT(model->estimatedSize, 0) << "voting ended: the card needs a new height";
    EXPECT_FALSE(model->newsItemPreview->interview->canVote);
    Receive(SUPPORT_COMMAND::GET_COMMENTS, Comments(77, 4, 3, 4));  // no such card: dropped

    // Cards coming into sight are measured, which moves the end: jump until it stays.
    for (int i = 0; i < 3; ++i) {
        popup->newsScroll->list->JumpTo(19, 1, 1);
        Frames(2);
    }
    // The card is built from the model only now, so whatever it shows must have been stored while
    // it was out of sight.
    auto* card = popup->newsScroll->CardOf(19);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(Shown(card->comments->newCommentsButtonGO)) << "the card shows the merged comments";
    EXPECT_TRUE(card->interview->container->GetComponentInChildren<NewsInterviewProgressScript>() != nullptr);
}

TEST_F(NewsWindowTest, PollVotesOnceThenShowsBarsByPercent) {
    auto* popup = Open(News({Item(4, ",\"interview\":" + Poll(4, true))}));
    ASSERT_NE(popup, nullptr);
    TakeRequests();
    auto* poll = Card(popup, 0)->interview.Get();
    auto options = poll->container->GetComponentsInChildren<SingleActionButton>();
    ASSERT_EQ(options.size(), 3u);
    EXPECT_EQ(TextOf(poll->votedCount), "<color=#FFA523FF><b>10</b></color> people");
    // The second button stands for option 2, since the options count from 1 and the vector from 0.
    // The request holds the news id and that option.
    options[1]->InvokeAction();
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{3, 3008, "[4,2]"}}));
    // All three lock as soon as the vote is sent, before any reply, so a second press cannot vote
    // again.
    for (auto* option : options) {
        EXPECT_FALSE(option->interactable());
    }

    Receive(SUPPORT_COMMAND::INTERVIEW_UPDATE, Poll(4, false, 2));
    Frames(3);
    std::vector<NewsInterviewProgressScript*> bars;
    // The option buttons were replaced by bars. Children that are already destroyed can still be
    // in the list and are passed over.
    for (auto* object : poll->container->children()) {
        if (object->IsAlive()) {
            if (auto* bar = object->GetComponent<NewsInterviewProgressScript>()) {
                bars.push_back(bar);
            }
        }
    }
    ASSERT_EQ(bars.size(), 3u);
    // A bar at 100 percent would fill the background less 20. For a background of 320 the bars are
    // 150, 90 and 60 wide.
    const float width = bars[0]->progressBackgroundRT->size().x - 20;
    ASSERT_GT(width, 0);
    EXPECT_NEAR(bars[0]->progressScale->sizeDelta().x, width * 0.5F, 0.01);
    EXPECT_NEAR(bars[1]->progressScale->sizeDelta().x, width * 0.3F, 0.01);
    EXPECT_NEAR(bars[2]->progressScale->sizeDelta().x, width * 0.2F, 0.01);
    EXPECT_EQ(TextOf(bars[0]->percentText), "50%");
    // The reply names option 2 as the player's vote, so only the second bar carries the mark.
    EXPECT_FALSE(Shown(bars[0]->votedForImageGO));
    EXPECT_TRUE(Shown(bars[1]->votedForImageGO));
}

TEST(NewsLinks, OnlyAbsoluteWebAddressesWithAHostOpen) {
    struct Case {
        const char* address;
        bool opens;
    };
    // An address opens only with http or https and a host that is not empty. A port or a user name
    // alone is no host, a space or line break spoils the address, and one that starts with two
    // slashes has no scheme.
    const Case cases[] = {
        {"https://example.org/news?id=1", true}, {"http://example.org", true},
        {"http://user@example.org:8080/x", true}, {"ftp://example.org", false},
        {"javascript:alert(1)", false},          {"https:///path", false},
        {"http://:8080/x", false},               {"http://user@/x", false},
        {"https://exa mple.org", false},         {"https://example.org/\nrm", false},
        {"httpx://example.org", false},          {"//example.org", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::Application::IsWebAddress(c.address), c.opens) << c.address;
    }
}

}  // namespace
}  // namespace NewsSupportTest
