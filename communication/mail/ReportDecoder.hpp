#pragma once
// A report's text (REPORT GET_SINGLE_REPORT) as its own record: read first for its reportType, then again
// as the record of that kind.
#include "communication/mail/SingleReportView.hpp"

#include <memory>
#include <string_view>

namespace MailAndReports {

class ReportDecoder {
public:
    // An AttackResultReportView (ATTACK, DEFENCE) or a ScoutingResultReportView (SCOUTING, ANTI_SCOUTING),
    // to be cast by its reportType; none for an empty text, an unknown kind or text that does not decode
    // (both logged).
    static std::shared_ptr<SingleReportView> Decode(std::string_view text);
};

}  // namespace MailAndReports
