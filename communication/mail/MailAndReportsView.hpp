#pragma once
// One page of the mail or report list (REPORT GET_REPORTS_LIST).
#include "communication/mail/ReportsTabComponentView.hpp"
#include "core/records/MailAndReportsTabId.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <vector>

namespace MailAndReports {

struct MailAndReportsView {
    // Only the list of the page's tab is read.
    std::vector<ReportsTabComponentView> mailPreviews;
    std::vector<ReportsTabComponentView> reportPreviews;
    MAIL_AND_REPORTS_TAB_ID selectedTabId = MAIL_AND_REPORTS_TAB_ID::UNKNOWN;
    // The id of the row to open; zero or less: the first row shown opens.
    std::int64_t firstShowIndex = 0;
};
BOOST_DESCRIBE_STRUCT(MailAndReportsView, (), (mailPreviews, reportPreviews, selectedTabId, firstShowIndex))

}  // namespace MailAndReports
