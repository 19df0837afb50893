#pragma once
// Popup record of kind MAIL_REPORT. The server's record brings its own priority, type and template; the
// client-built form (a tab and an id) sets priority 1 and the template MailAndReports.
#include "core/records/MailAndReportsTabId.hpp"
#include "framework/popups/PopupView.hpp"

#include <cstdint>

struct MailAndReportsPopupView : PopupView {
    MailAndReports::MAIL_AND_REPORTS_TAB_ID openTab = MailAndReports::MAIL_AND_REPORTS_TAB_ID::MAIL;
    // On the MAIL tab: the user whose conversation opens first; -1 none.
    std::int64_t openId = -1;

    MailAndReportsPopupView() = default;
    MailAndReportsPopupView(MailAndReports::MAIL_AND_REPORTS_TAB_ID tab, std::int64_t id)
        : openTab(tab), openId(id) {
        priority = 1;
        prefabUrl = "ab%localbundle%popup%1#MailAndReports";
    }
};
BOOST_DESCRIBE_STRUCT(MailAndReportsPopupView, (PopupView), (openTab, openId))
