#pragma once
// The REPORT family's buffer: registers the family's server commands and sends its requests.
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"
#include "core/records/MailAndReportsTabId.hpp"

#include <cstdint>

namespace MailAndReports {
enum class REPORT_TYPE;
}

class ReportBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::REPORT;

    ReportBuffer();

    // The page of rows after the first lastItemId rows, up to count rows in all.
    static void GetReportsList(MailAndReports::MAIL_AND_REPORTS_TAB_ID tabType, std::int64_t lastItemId,
                               std::int32_t count, std::int64_t userId);
    // The report comes back as its JSON text.
    static void GetSingleReportItem(MailAndReports::MAIL_AND_REPORTS_TAB_ID tabType,
                                    MailAndReports::REPORT_TYPE reportType, std::int64_t id);
    // tabType is a MailAndReports::MAIL_AND_REPORTS_TAB_ID value (MAIL 0, REPORT 1).
    static void GetReportPopup(std::int32_t tabType, std::int64_t openId);
};
