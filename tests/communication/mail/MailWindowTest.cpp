// The mail and reports window: tabs and their first pages, paging, the row that opens by itself, the
// remembered row in "MailAndReports.json", and the row backgrounds.
#include "tests/communication/mail/MailWindowFixture.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace MailWindowTest {
namespace {

using MailAndReports::MailAndReportsScript;

class MailWindowTest : public MailWindowFixture {};

TEST_F(MailWindowTest, EachTabAsksForItsFirstPageAndOnlyTheFirstMailPageCarriesTheUser) {
    auto* window = Open(MAIL_AND_REPORTS_TAB_ID::MAIL, 77);
    ASSERT_NE(window, nullptr);
    // The data starts with the tab, 0 for MAIL, and ends with the user. Only this first request
    // carries 77; after a switch away and back the mail tab sends -1.
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{11, 11000, "[0,0,20,77]"}}));
    EXPECT_TRUE(window->mailGO->activeSelf());
    EXPECT_FALSE(window->reportsGO->activeSelf());

    window->upperTabGroup->SetButtonActive(1, true);
    window->upperTabGroup->SetButtonActive(0, true);
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{11, 11000, "[1,0,20,-1]"}, {11, 11000, "[0,0,20,-1]"}}));
}

// Page rows are unread by default, so a row that turns current or read shows that it was opened.
TEST_F(MailWindowTest, FirstRowShownOpensByItselfAndOnlyThatOne) {
    auto* window = Open(MAIL_AND_REPORTS_TAB_ID::REPORT);
    ASSERT_NE(window, nullptr);
    SettleList();
    TakeRequests();
    Receive(REPORT_COMMAND::GET_REPORTS_LIST, Page(MAIL_AND_REPORTS_TAB_ID::REPORT, 1, 6, 0));
    Frames(3);
    // Row 1 opened without a click: the data names tab 1 and ends with the row's id.
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{11, 11001, "[1,0,1]"}}));
    const auto rows = RowsShown(window);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0]->backgroundImg->sprite(), window->messagesTabCurrentSprite);
    EXPECT_EQ(rows[1]->backgroundImg->sprite(), window->messagesTabHasNewSprite);

    // a click on the row shown sends nothing; another row opens and the first one reads as read
    rows[0]->button->InvokeAction();
    EXPECT_TRUE(TakeRequests().empty());
    rows[1]->button->InvokeAction();
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{11, 11001, "[1,0,2]"}}));
    EXPECT_EQ(rows[0]->backgroundImg->sprite(), window->messagesTabNoMessageSprite);
    EXPECT_EQ(rows[1]->backgroundImg->sprite(), window->messagesTabCurrentSprite);
}

// Rows are told apart by id, and the next page is asked for from the number of rows held.
TEST_F(MailWindowTest, PagesRepeatingRowsAddOnlyNewOnesAndPagingWaitsBetweenRequests) {
    auto* window = Open(MAIL_AND_REPORTS_TAB_ID::REPORT);
    ASSERT_NE(window, nullptr);
    SettleList();
    Receive(REPORT_COMMAND::GET_REPORTS_LIST, Page(MAIL_AND_REPORTS_TAB_ID::REPORT, 1, 20, 1));
    // Rows 11 to 20 come a second time, so the two pages of 20 and 30 rows make 40 items, not 50.
    Receive(REPORT_COMMAND::GET_REPORTS_LIST, Page(MAIL_AND_REPORTS_TAB_ID::REPORT, 11, 40, 1));
    EXPECT_EQ(window->scroll->Count(), 40);
    EXPECT_EQ(List(window)->itemCount(), 40);
    TakeRequests();

    Frame(3.0);  // paging waits its delay from the start too
    auto* content = window->scroll->list->gameObject()->GetComponent<engine::ui::ScrollRect>()->content();
    const float end = List(window)->contentHeight() - 560;
    content->SetAnchoredPosition({0, end / 2});
    Frame(0.016);
    EXPECT_TRUE(TakeRequests().empty()) << "half way down asks for nothing";
    // Three half-second frames at or near the end are 1.5 seconds in all. They give one request,
    // not three, because paging waits between requests.
    content->SetAnchoredPosition({0, end});
    Frame(0.5);
    content->SetAnchoredPosition({0, end - 40});
    Frame(0.5);
    content->SetAnchoredPosition({0, end});
    Frame(0.5);
    // Starts at the 40 rows already held and reaches 20 further, to 60.
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{11, 11000, "[1,40,60,-1]"}}));
    EXPECT_TRUE(RowsShown(window).size() < 10u) << "only the rows in sight have views";
}

// Which record "MailAndReports.json" holds after the window goes away.
TEST_F(MailWindowTest, TheFileKeepsOnlyARowOfTheTabShownAndOnlyWhenTheWindowWasNotClosed) {
    // Each case is one way to leave the window, with what should be left on disk.
    struct Case {
        const char* name;
        bool switchTabAfterClick;
        bool closeButton;
        bool fileAfter;
    };
    const Case cases[] = {
        {"back key", false, false, true},
        {"close button", false, true, false},
        {"back key after switching tabs", true, false, false},
    };
    for (const auto& c : cases) {
        auto* window = Open(MAIL_AND_REPORTS_TAB_ID::REPORT);
        ASSERT_NE(window, nullptr) << c.name;
        SettleList();
        Receive(REPORT_COMMAND::GET_REPORTS_LIST, Page(MAIL_AND_REPORTS_TAB_ID::REPORT, 1, 5, 3));
        Frames(3);
        // Nobody clicked: row 3 opened by itself, and that counts as the last clicked row.
        ASSERT_TRUE(window->lastClickedItemView) << c.name;
        if (c.switchTabAfterClick) {
            // The last row now belongs to REPORT while MAIL is shown, so it must not be
            // remembered.
            window->upperTabGroup->SetButtonActive(0, true);
        }
        if (c.closeButton) {
            window->closeBtn->InvokeAction();
        } else {
            window->OnBackButton();
        }
        Settle();
        EXPECT_EQ(OnShow<MailAndReportsScript>(), nullptr) << c.name;
        EXPECT_EQ(FileExists(), c.fileAfter) << c.name;
        if (c.fileAfter) {
            const auto data = DataScript::LoadData<MailAndReports::MailAndReportsData>(DataScript::MAIL_AND_REPORTS);
            ASSERT_TRUE(data && data->view) << c.name;
            // The page named row 3 as the one to show first, and the record keeps it with its tab.
            EXPECT_EQ(data->view->id, 3);
            EXPECT_EQ(data->tabId, MAIL_AND_REPORTS_TAB_ID::REPORT);
        }
        // Each round starts without a file, or the next window would load this record and open its
        // row instead.
        std::filesystem::remove(dataDir / DataScript::MAIL_AND_REPORTS);
        TakeRequests();
    }
}

TEST_F(MailWindowTest, RememberedRowOpensOnTheFirstPageOfItsTabOnly) {
    // Tab 1 is REPORT, the tab opened below; a record of the other tab would not apply to its
    // page.
    WriteFile(R"({"view":{"id":5,"reportType":2,"desc":"Row 5"},"tabId":1})");
    auto* window = Open(MAIL_AND_REPORTS_TAB_ID::REPORT);
    ASSERT_NE(window, nullptr);
    SettleList();
    TakeRequests();
    // The page itself names row 9, but the remembered row 5 goes before it. The rows start at 2,
    // so row 5 is item 3.
    Receive(REPORT_COMMAND::GET_REPORTS_LIST, Page(MAIL_AND_REPORTS_TAB_ID::REPORT, 2, 9, 9));
    Frames(3);
    // row 5 sits at position 3 of the page
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{11, 11001, "[1,0,5]"}}));
    ASSERT_NE(List(window)->HolderOf(3), nullptr);
    EXPECT_FALSE(window->loadedDataView) << "the record is used once";
    Receive(REPORT_COMMAND::GET_REPORTS_LIST, Page(MAIL_AND_REPORTS_TAB_ID::REPORT, 10, 12, 9));
    Frames(3);
    EXPECT_TRUE(TakeRequests().empty()) << "a report is shown: nothing opens by itself";
}

TEST_F(MailWindowTest, AFileThatNamesNoRowOrDoesNotDecodeIsNone) {
    // In order: no view, a null view, a tab that does not exist, an id of the wrong type, JSON
    // that breaks off, and an empty file. Each must open the window as if there were no file.
    const char* files[] = {
        R"({"tabId":1})",
        R"({"view":null,"tabId":1})",
        R"({"view":{"id":5},"tabId":7})",
        R"({"view":{"id":"five"},"tabId":1})",
        R"({"view":{"id":5},)",
        "",
    };
    for (const char* file : files) {
        WriteFile(file);
        auto* window = Open(MAIL_AND_REPORTS_TAB_ID::REPORT);
        ASSERT_NE(window, nullptr) << file;
        EXPECT_FALSE(window->loadedDataView) << file;
        window->closeBtn->InvokeAction();
        Settle();
        // The close button leaves no record, so the unusable file written above is gone as well.
        EXPECT_FALSE(FileExists()) << file;
        TakeRequests();
    }
}

// A page counts only if its tab is the one shown when it arrives, not the one shown when it was
// asked for.
TEST_F(MailWindowTest, LatePageOfTheOtherTabIsNotShownAndEmptyTabsSaySo) {
    auto* window = Open(MAIL_AND_REPORTS_TAB_ID::REPORT);
    ASSERT_NE(window, nullptr);
    SettleList();
    window->upperTabGroup->SetButtonActive(0, true);
    // The window was opened on REPORT but shows MAIL by now, so these five rows must reach neither
    // the list nor tabsById.
    Receive(REPORT_COMMAND::GET_REPORTS_LIST, Page(MAIL_AND_REPORTS_TAB_ID::REPORT, 1, 5));
    EXPECT_EQ(window->scroll->Count(), 0);
    EXPECT_TRUE(window->tabsById.empty());
    // A page that decodes to nothing is logged and leaves the window usable for the pages that
    // follow.
    Receive(REPORT_COMMAND::GET_REPORTS_LIST, "null");
    EXPECT_TRUE(log.Contains("Mail window: empty page"));

    // Loaded before the empty page arrives, so the label has a known text to show.
    engine::Localization::Instance().LoadFromText(R"({"EN": {"POPUP_REPORTS_EMPTY_MESSAGES": "No messages"}})");
    Receive(REPORT_COMMAND::GET_REPORTS_LIST, R"({"mailPreviews":[],"selectedTabId":0})");
    EXPECT_TRUE(window->emptyText->gameObject()->activeSelf());
    EXPECT_EQ(window->emptyText->Text(), "No messages");
    // With no rows there is nobody to write to, so the input goes away together with the list's
    // content.
    EXPECT_FALSE(window->inputField->activeSelf());
    // Rows arriving later undo both: the label hides and the input returns.
    Receive(REPORT_COMMAND::GET_REPORTS_LIST, Page(MAIL_AND_REPORTS_TAB_ID::MAIL, 1, 2));
    EXPECT_FALSE(window->emptyText->gameObject()->activeSelf());
    EXPECT_TRUE(window->inputField->activeSelf());
}

}  // namespace
}  // namespace MailWindowTest
