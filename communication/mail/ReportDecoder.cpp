/*
 * Parses the same text twice: the first pass reads the shared fields to learn the report type, and
 * the second builds the full record that type calls for. A null result stands for each kind of
 * failure, so a caller has one check to make before casting.
 */
#include "communication/mail/ReportDecoder.hpp"

#include "communication/mail/AttackResultReportView.hpp"
#include "communication/mail/ScoutingResultReportView.hpp"
#include "core/net/JsonHelper.hpp"
#include "engine/log/Log.hpp"

#include <fmt/format.h>

#include <exception>

namespace MailAndReports {

std::shared_ptr<SingleReportView> ReportDecoder::Decode(std::string_view text) {
    try {
        const auto common = JsonHelper::ToObject<SingleReportView>(text);
        if (!common) {
            return nullptr;
        }
        // Both sides of a scouting share one record, as do both sides of a battle; reportType
        // still tells them apart.
        switch (common->reportType) {
            case REPORT_TYPE::SCOUTING:
            case REPORT_TYPE::ANTI_SCOUTING:
                return JsonHelper::ToObject<ScoutingResultReportView>(text);
            case REPORT_TYPE::ATTACK:
            case REPORT_TYPE::DEFENCE:
                return JsonHelper::ToObject<AttackResultReportView>(text);
            default:
                engine::Log::Warning(fmt::format("Report of unknown type {} is not shown",
                                                 static_cast<int>(common->reportType)));
                return nullptr;
        }
    } catch (const std::exception& error) {
        engine::Log::Error(fmt::format("Cannot decode report: {}", error.what()));
        return nullptr;
    }
}

}  // namespace MailAndReports
