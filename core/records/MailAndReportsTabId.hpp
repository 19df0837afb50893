#pragma once
// The two tabs of the mail and reports window; also sent in the REPORT requests.
#include <boost/describe/enum.hpp>

namespace MailAndReports {

enum class MAIL_AND_REPORTS_TAB_ID {
    UNKNOWN = -1,
    MAIL = 0,
    REPORT = 1,
};
BOOST_DESCRIBE_ENUM(MAIL_AND_REPORTS_TAB_ID, UNKNOWN, MAIL, REPORT)

}  // namespace MailAndReports
