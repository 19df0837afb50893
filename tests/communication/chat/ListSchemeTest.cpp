// The variable-height lists on the recycling list: heights before and after measuring, items that arrive
// before the list is set up, empty replaces, and the conversation list's scroll and spinner.
#include "ChatFixture.hpp"

#include "tests/communication/chat/TestRowScroll.hpp"
#include "communication/mail/MailMessagesScroll.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

#include <gtest/gtest.h>

namespace ChatTest {
namespace {

using engine::ui::RectTransform;

// The id is only there so the tests can check order; the heights they read, lastSize and
// estimatedSize, come from the base model.
struct TestRowModel : Scroll::ItemModel {
    int id = 0;
};
// It shows nothing, and no test here sets showItem, so updating a holder only recounts its height.
class TestRowScript : public engine::Component {};

// Fixes the model and the item component, so the shared scheme runs with nothing of a real screen
// in it.
class TestRows : public TestScroll::RowScroll<TestRowModel, TestRowScript> {
public:
    std::string TypeName() const override { return "TestRows"; }
};

// A row that lays itself out 90 high.
constexpr const char* kRow = R"({"name": "Row", "rect": {"sizeDelta": [600, 10]}, "components": [
    {"type": "UI::LayoutElement", "preferredHeight": 90}, {"type": "UI::ContentSizeFitter", "verticalFit": 2},
    {"type": "UI::CanvasGroup"}]})";

// Base of the chat and conversation fixtures too. MakeList overwrites view, scrollRect and
// spinner, so a test should make one list.
class ListSchemeTest : public ChatFixture {
protected:
    // A 600 x 400 scroll view with the owner O on it.
    template <class O>
    O* MakeList() {
        // The list is set up over several frames, not here. Callers set the templates on the
        // returned owner before they run the first frame.
        auto* canvas = engine::SceneObject::Create("ListCanvas");
        canvas->AddComponent<engine::ui::Canvas>();
        view = RectTransform::Of(engine::SceneObject::Create("View", canvas));
        view->SetSizeDelta({600, 400});
        auto* viewport = RectTransform::Of(engine::SceneObject::Create("Viewport", view->gameObject()));
        // Stretched anchors with a zero size delta keep the viewport as large as the view, so
        // resizing the view later gives the list a new width.
        viewport->SetAnchors({0, 0}, {1, 1});
        viewport->SetSizeDelta({0, 0});
        auto* content = RectTransform::Of(engine::SceneObject::Create("Content", viewport->gameObject()));
        scrollRect = view->gameObject()->AddComponent<engine::ui::ScrollRect>();
        scrollRect->SetHorizontal(false);
        scrollRect->SetViewport(viewport);
        scrollRect->SetContent(content);
        spinner = engine::SceneObject::Create("Spinner", view->gameObject());
        // Starts hidden, so a test that finds it active knows the list turned it on.
        spinner->SetActive(false);
        O* owner = view->gameObject()->template AddComponent<O>();
        owner->krytilkoGO = spinner;
        return owner;
    }
    // The models are shared pointers: a test that keeps them sees the sizes the list writes into
    // them after SetItems.
    static std::vector<std::shared_ptr<TestRowModel>> Rows(std::initializer_list<int> ids) {
        std::vector<std::shared_ptr<TestRowModel>> out;
        for (int id : ids) {
            auto row = std::make_shared<TestRowModel>();
            row->id = id;
            out.push_back(row);
        }
        return out;
    }
    // Reads the order of the data, not of the rows in view. data() is null until the adapter
    // exists, so call it only once the list is set up.
    static std::vector<int> Ids(TestRows& rows) {
        std::vector<int> out;
        for (const auto& m : *rows.data()) {
            out.push_back(m->id);
        }
        return out;
    }
    static MailAndReports::ConversationMessageView Message(const std::string& id, bool mine) {
        return {id, "message " + id, "now", mine};
    }

    RectTransform* view = nullptr;
    engine::ui::ScrollRect* scrollRect = nullptr;
    engine::SceneObject* spinner = nullptr;
};

// The first call starts a task that waits frame by frame for initDone and then inserts at the
// front; the second one finds the list ready and appends directly.
TEST_F(ListSchemeTest, RowsWaitingForTheSetUpGoInFrontOfRowsAddedAfterIt) {
    auto* rows = MakeList<TestRows>();
    rows->prefab = engine::Template::Parse("Row", kRow);
    Frame(1.0 / 60);  // the owner's first frame
    rows->AddNewItems(Rows({1, 2}));
    EXPECT_EQ(rows->ItemCount(), 0);
    Frames(3);
    ASSERT_TRUE(rows->initDone);
    rows->AddNewItems(Rows({3, 4}));
    Frames(2);
    // The order holds whichever call lands first: 3, 4 appended behind 1, 2, or 1, 2 inserted in
    // front of a list that already holds 3, 4.
    EXPECT_EQ(Ids(*rows), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(rows->ItemCount(), 4);
}

TEST_F(ListSchemeTest, HeightsAreTheDefaultUntilMeasuredAndTheLastMeasureAfterAResize) {
    auto* rows = MakeList<TestRows>();
    rows->prefab = engine::Template::Parse("Row", kRow);
    std::vector<int> ids;
    for (int i = 0; i < 40; ++i) {
        ids.push_back(i);
    }
    auto models = Rows({});
    for (int i : ids) {
        // An initializer list cannot grow at run time, so each model is made in a list of one and
        // taken out of it.
        models.push_back(Rows({i})[0]);
    }
    rows->SetItems(models);
    Frames(8);
    auto* list = rows->adapter->list();
    ASSERT_EQ(rows->ItemCount(), 40);
    // The 90 comes from the template's preferred height, in place of the default 144. Row 39 has
    // 39 rows of at least 90 above it, so it starts 3510 or more down, far outside the 400 high
    // view, and keeps the default.
    EXPECT_EQ(list->ItemSize(0), 90.0f) << "measured in view";
    EXPECT_EQ(list->ItemSize(39), 144.0f) << "never in view";
    EXPECT_FALSE(spinner->activeSelf()) << "hidden after the first layout pass";

    view->SetSizeDelta({500, 400});  // a new width: every height is measured again
    Frames(1);
    // Row 0 is in view, so it is measured again at the new width and comes out at 90 once more.
    EXPECT_EQ(models[0]->lastSize, 90.0f);
    EXPECT_EQ(list->ItemSize(39), 144.0f);
    // Row 30 starts at least 2700 down and was not in view, so after the resize its model holds no
    // estimate, which reads as -1.
    EXPECT_EQ(models[30]->estimatedSize, -1.0f);
}

// Replace checks for an empty list before it waits for the set-up or touches the data, so row 1
// stays in both the data and the item count.
TEST_F(ListSchemeTest, EmptyReplaceIsLoggedAndChangesNothing) {
    auto* rows = MakeList<TestRows>();
    rows->prefab = engine::Template::Parse("Row", kRow);
    Frames(5);
    rows->AddNewItems(Rows({1}));
    rows->SetItems({});
    Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Empty items!"));
    EXPECT_EQ(Ids(*rows), std::vector<int>{1});
    EXPECT_EQ(rows->ItemCount(), 1);
}

class ChatListTest : public ListSchemeTest {
protected:
    // The chat picks from three templates and is also given the scroll rect, which the plain row
    // list does not need.
    Chat::ChatScroll* MakeChat() {
        auto* chat = MakeList<Chat::ChatScroll>();
        chat->myPrefab = library->LoadTemplate("ChatMyItem");
        chat->otherPrefab = library->LoadTemplate("ChatOtherItem");
        chat->emptyInitPrefab = library->LoadTemplate("ChatEmptyItem");
        chat->scrollRect = scrollRect;
        return chat;
    }
    // The placeholder takes index 0, so line i sits at index i: Room(12) has 13 entries and its
    // newest line is item 12.
    static std::vector<Chat::ChatItemPreview> Room(int count) {
        std::vector<Chat::ChatItemPreview> lines(1);  // the placeholder
        for (int i = 1; i <= count; ++i) {
            lines.push_back(Line(i, 10 + i % 3, std::string(size_t(20 * i), 'x') + " " + std::to_string(i), i % 4 == 0));
        }
        return lines;
    }
};

// The spinner has to outlast the jump, because the position is set a second time after the rows
// have been laid out.
TEST_F(ChatListTest, SpinnerStaysUntilTheListIsSetToTheBottomTwiceThreeEndsOfFrameApart) {
    auto* chat = MakeChat();
    Frame(1.0 / 60);
    chat->SetMessages(Room(12));
    EXPECT_TRUE(spinner->activeSelf());
    // the jump to the newest line: at once, not over half a second
    int frames = 0;
    // Stops in the very frame in which the newest line gets its view, since the frame counts below
    // start there. The list can still be null before the set-up, so that is tested first; 20
    // frames without a view fail the assertion after the loop.
    while (frames < 20 && (!chat->adapter->list() || chat->adapter->HolderOf(12) == nullptr)) {
        Frame(1.0 / 60);
        ++frames;
    }
    ASSERT_NE(chat->adapter->HolderOf(12), nullptr);
    EXPECT_FALSE(chat->adapter->list()->smoothScrolling());
    // set to the bottom in the jump's frame; again at the third end of frame from there, then hidden
    Frames(1);
    EXPECT_TRUE(spinner->activeSelf());
    Frames(1);
    EXPECT_FALSE(spinner->activeSelf());
    // A normalized position of 0 is the bottom of the content.
    EXPECT_NEAR(scrollRect->verticalNormalizedPosition(), 0.0f, 0.02f);
}

// Sends the newest line out of view and back, and compares its new bubble with the size kept in
// the model.
TEST_F(ChatListTest, PlaceholderIsFixedAndAMeasuredBubbleKeepsItsSizeWhenItComesBack) {
    auto* chat = MakeChat();
    chat->SetMessages(Room(30));
    Frames(60);
    EXPECT_EQ(chat->adapter->data[0]->lastSize, 360.0f);
    const auto model = chat->adapter->data[30];
    ASSERT_NE(model->bgSize, (engine::Vec2{})) << "the newest line was measured";
    auto* list = chat->adapter->list();
    list->JumpTo(0);
    Frames(3);
    // The view must really be gone here, or the check at the end would only look at the bubble
    // that was measured first.
    ASSERT_EQ(chat->adapter->HolderOf(30), nullptr);
    auto* placeholder = chat->adapter->HolderOf(0);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->root()->size().y, 360.0f);
    list->JumpTo(30);
    Frames(3);
    auto* back = chat->adapter->HolderOf(30);
    ASSERT_NE(back, nullptr);
    auto* bubble = back->script->backgroundComponent.Get();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(RectTransform::Of(bubble->gameObject())->size(), model->bgSize);
}

class ConversationListTest : public ListSchemeTest {
protected:
    MailAndReports::MailMessagesScroll* MakeConversation() {
        auto* messages = MakeList<MailAndReports::MailMessagesScroll>();
        messages->myPrefab = library->LoadTemplate("ConvMyItem");
        messages->otherPrefab = library->LoadTemplate("ConvOtherItem");
        // The current user and the partner in Conversation are the same user 8, so a row carries
        // the same name whichever side it is from.
        messages->currentUser = [] { return std::optional<SimpleUserView>(SimpleUserView{8, "Ann", "", 2}); };
        return messages;
    }
    MailAndReports::SingleConversationView Conversation(int count) {
        MailAndReports::SingleConversationView view;
        view.user = SimpleUserView{8, "Ann", "", 2};
        view.conversationId = 8;
        // The message list is optional. Conversation(0) therefore has a list that is present but
        // empty, while a default view has none at all.
        view.conversation.emplace();
        for (int i = 0; i < count; ++i) {
            view.conversation->push_back(Message("m" + std::to_string(i), i % 2 == 0));
        }
        return view;
    }
};

// The spinner shows at once although the items wait for the set-up; the count stays 0 until then
// and becomes 12 in one go.
TEST_F(ConversationListTest, ReplacingBeforeTheSetUpAppliesOnceReadyAndTheSpinnerHidesAtTheEnd) {
    auto* messages = MakeConversation();
    Frame(1.0 / 60);
    messages->SetItems(Conversation(12));
    EXPECT_TRUE(spinner->activeSelf());
    EXPECT_EQ(messages->ItemCount(), 0);
    Frames(3);
    EXPECT_EQ(messages->ItemCount(), 12);
    Frames(60);
    EXPECT_FALSE(spinner->activeSelf());
    EXPECT_NE(messages->adapter->HolderOf(11), nullptr) << "scrolled to the newest message";
}

TEST_F(ConversationListTest, NewMessageScrollsOverHalfASecondAndKeepsTheSpinnerHidden) {
    auto* messages = MakeConversation();
    messages->SetItems(Conversation(12));
    Frames(80);
    // Back to the top first, so that the new message, item 12, leaves some distance to scroll.
    messages->adapter->list()->JumpTo(0);
    Frames(2);
    messages->AddNewItems({Message("new", false)});
    Frames(5);
    auto* list = messages->adapter->list();
    EXPECT_TRUE(list->smoothScrolling());
    Frames(30);
    EXPECT_FALSE(list->smoothScrolling());
    EXPECT_NE(messages->adapter->HolderOf(12), nullptr);
    EXPECT_FALSE(spinner->activeSelf());
    EXPECT_EQ(messages->adapter->data.back()->userView.userName, "Ann");
}

// Hiding the spinner must not depend on the scroll reaching its target, or a user who drags during
// it would keep the spinner.
TEST_F(ConversationListTest, ScrollTakenOverBeforeItEndsStillHidesTheSpinner) {
    auto* messages = MakeConversation();
    messages->SetItems(Conversation(30));
    Frames(8);  // the scroll to the newest message has started
    ASSERT_TRUE(messages->adapter->list()->smoothScrolling());
    messages->adapter->list()->JumpTo(0);  // as a drag would
    Frames(3);
    EXPECT_FALSE(spinner->activeSelf());
}

// Three ways to bring nothing: no message list, an empty one, and an append of no messages. The
// frames before them let the set-up finish, so nothing is still waiting when the count is read.
TEST_F(ConversationListTest, EmptyOrMissingConversationChangesNothing) {
    auto* messages = MakeConversation();
    Frames(5);
    MailAndReports::SingleConversationView none;
    messages->SetItems(none);
    messages->SetItems(Conversation(0));
    messages->AddNewItems({});
    Frames(5);
    EXPECT_FALSE(spinner->activeSelf());
    EXPECT_EQ(messages->ItemCount(), 0);
}

}  // namespace
}  // namespace ChatTest
