#pragma once
// What "MailAndReports.json" keeps: the row last clicked and its tab.
#include "communication/mail/ReportsTabComponentView.hpp"
#include "core/records/MailAndReportsTabId.hpp"

#include <boost/describe/class.hpp>

#include <optional>

namespace MailAndReports {

struct MailAndReportsData {
    // A record without a row counts as no record.
    std::optional<ReportsTabComponentView> view;
    MAIL_AND_REPORTS_TAB_ID tabId = MAIL_AND_REPORTS_TAB_ID::UNKNOWN;
};
BOOST_DESCRIBE_STRUCT(MailAndReportsData, (), (view, tabId))

}  // namespace MailAndReports
