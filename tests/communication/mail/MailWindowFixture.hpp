/*
 * Opens the mail and reports window, feeds it server pages as JSON text and collects the requests
 * it sends back. A test usually calls Open, lets the list settle, drops the first page request
 * with TakeRequests, then passes a page to Receive and looks at the rows or at the new requests.
 * Row and Page build that JSON. The window's remembered row is a file in a folder made for each
 * test, so a test that needs one writes it before Open.
 */
#pragma once
// The mail and reports window on its real templates and the real popup queue, with a persistent data folder
// of its own, the REPORT buffer and the envelopes the window sends.
#include "communication/chat/ChatComponentTypes.hpp"
#include "communication/mail/MailAndReportsScript.hpp"
#include "communication/mail/MailAndReportsTabScroll.hpp"
#include "communication/mail/MailComponentTypes.hpp"
#include "communication/mail/ReportBuffer.hpp"
#include "communication/mail/ReportCommand.hpp"
#include "communication/mail/ReportsTabComponentScript.hpp"
#include "core/state/DataScript.hpp"
#include "engine/platform/PersistentData.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/ui/RecyclingList.hpp"
#include "framework/popups/PopupTabGroupScript.hpp"
#include "tests/base/popups/BuildingPopupsFixture.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace MailWindowTest {

using BuildingPopupsTest::Sent;
using MailAndReports::MAIL_AND_REPORTS_TAB_ID;

// One row of a page as the server writes it.
inline std::string Row(std::int64_t id, int reportType = 0, bool viewed = false) {
    // Row(5, 0, true) gives id 5, the text "Row 5" and viewed true. The row is unread unless told
    // otherwise.
    return R"({"id":)" + std::to_string(id) + R"(,"desc":"Row )" + std::to_string(id) + R"(","time":"12:00","viewed":)" +
           (viewed ? "true" : "false") + R"(,"reportType":)" + std::to_string(reportType) + "}";
}

// A page of the tab with rows first..last (inclusive).
inline std::string Page(MAIL_AND_REPORTS_TAB_ID tab, std::int64_t first, std::int64_t last, std::int64_t firstShow = 0) {
    // A last below first gives a page with no rows. With rows 1 to 5, a firstShow of 3 opens row
    // 3; with rows 1 to 6, a firstShow of 0 opens row 1.
    std::string rows;
    for (std::int64_t id = first; id <= last; ++id) {
        rows += (rows.empty() ? "" : ",") + Row(id);
    }
    // Each tab has its own key for the rows, and selectedTabId has to agree with it.
    const char* key = tab == MAIL_AND_REPORTS_TAB_ID::MAIL ? "mailPreviews" : "reportPreviews";
    return std::string(R"({")") + key + R"(":[)" + rows + R"(],"selectedTabId":)" +
           std::to_string(static_cast<int>(tab)) + R"(,"firstShowIndex":)" + std::to_string(firstShow) + "}";
}

class MailWindowFixture : public BuildingPopupsTest::BuildingPopupsFixture {
protected:
    void SetUp() override {
        // The test's name is part of the path, so differently named tests do not share a
        // remembered row. Clearing the folder first removes what an aborted run left.
        dataDir = std::filesystem::temp_directory_path() /
                  ("mail-window-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::PersistentData::SetDataPath(dataDir.string());
        // The data path is set before the base set-up, so whatever starts there already uses this
        // folder.
        BuildingPopupsFixture::SetUp();
        MailComponentTypes::Register();
        ChatComponentTypes::Register();  // the conversation side
        engine::ComponentRegistry::Register<PopupTabGroupScript>("PopupTabGroupScript");
        engine::ComponentRegistry::Register<PopupTabGroupScript::TabButton>("PopupTabGroupScript::TabButton");
        for (const char* name :
             {"mail_row_new", "mail_row_read", "mail_row_current", "mail_side_winner", "mail_side_default"}) {
            // Each row state has its own sprite object, so a test can tell states apart by
            // comparing sprites.
            library->AddSprite(name, engine::Sprite::FromTexture(std::make_shared<engine::Texture>(32, 32, name)));
        }
    }
    // The base goes first, while the data path still points at the folder, because a window that
    // goes away may still write its file.
    void TearDown() override {
        BuildingPopupsFixture::TearDown();
        engine::PersistentData::SetDataPath("");
        std::filesystem::remove_all(dataDir);
    }

    MailAndReports::MailAndReportsScript* Open(MAIL_AND_REPORTS_TAB_ID tab, std::int64_t id = -1) {
        // The id goes out with the first mail page; -1 means no user. The check here does not stop
        // the test, so callers assert on the result themselves.
        auto* window = Show<MailAndReports::MailAndReportsScript>(std::make_shared<MailAndReportsPopupView>(tab, id));
        EXPECT_NE(window, nullptr) << LogText();
        return window;
    }
    void Receive(REPORT_COMMAND command, const std::string& data) {
        buffer.ExecuteCommand(static_cast<int>(command), data);
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame(0.016);
        }
    }
    // The window's list is set up three frames after its first.
    void SettleList() { Frames(5); }
    // Empties the queue of sent envelopes and keeps families 11, the reports, and 15, the chat.
    // Others are dropped and cannot be read afterwards.
    std::vector<Sent> TakeRequests() {
        std::vector<Sent> requests;
        for (auto& s : TakeSent()) {
            if (s.family == 11 || s.family == 15) {
                requests.push_back(std::move(s));
            }
        }
        return requests;
    }
    static engine::ui::RecyclingList* List(MailAndReports::MailAndReportsScript* window) {
        return window->scroll->list.Get();
    }
    // The rows in sight, by item index.
    static std::vector<MailAndReports::ReportsTabComponentScript*> RowsShown(MailAndReports::MailAndReportsScript* window) {
        // Items without a view are skipped, so a position here equals the item index only while
        // the list is at its top.
        std::vector<MailAndReports::ReportsTabComponentScript*> rows;
        auto* list = List(window);
        for (int i = 0; i < list->itemCount(); ++i) {
            if (auto* holder = list->HolderOf(i)) {
                rows.push_back(holder->root()->gameObject()->GetComponent<MailAndReports::ReportsTabComponentScript>());
            }
        }
        return rows;
    }
    bool FileExists() const { return std::filesystem::exists(dataDir / DataScript::MAIL_AND_REPORTS); }
    void WriteFile(const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the window opens.
        std::ofstream(dataDir / DataScript::MAIL_AND_REPORTS) << text;
    }

    std::filesystem::path dataDir;
    ReportBuffer buffer;
};

}  // namespace MailWindowTest
