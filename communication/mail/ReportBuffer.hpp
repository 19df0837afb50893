#pragma once
// The REPORT family's buffer: registers the family's server commands and sends its requests.
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"

#include <cstdint>

class ReportBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::REPORT;

    ReportBuffer();

    // tabType is a MailAndReports::MAIL_AND_REPORTS_TAB_ID value (MAIL 0, REPORT 1).
    static void GetReportPopup(std::int32_t tabType, std::int64_t openId);
};
