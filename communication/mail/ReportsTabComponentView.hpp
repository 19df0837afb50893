#pragma once
// One row of the mail and report list: a conversation on the MAIL tab, a report on the REPORT tab.
#include "communication/mail/ReportType.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace MailAndReports {

struct ReportsTabComponentView {
    // On the MAIL tab: the other player's user id.
    std::int64_t id = 0;
    // Asset address of the row's icon; may be empty.
    std::string iconUrl;
    std::string desc;
    std::string time;
    bool viewed = false;
    // Read on the REPORT tab only.
    REPORT_TYPE reportType = REPORT_TYPE::UNKNOWN;
};
BOOST_DESCRIBE_STRUCT(ReportsTabComponentView, (), (id, iconUrl, desc, time, viewed, reportType))

}  // namespace MailAndReports
