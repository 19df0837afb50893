#pragma once
// What every report has; its reportType says which record the same text decodes as.
#include "communication/mail/ReportType.hpp"
#include "core/records/ProvinceObjectView.hpp"
#include "core/records/SimpleUserView.hpp"

#include <boost/describe/class.hpp>

#include <optional>
#include <string>

namespace MailAndReports {

struct SingleReportView {
    REPORT_TYPE reportType = REPORT_TYPE::UNKNOWN;
    // The object the report is about: the target, or where the scout came from.
    ProvinceObjectView objectView;
    std::string time;
    // Texts arrive translated.
    std::string localizedResultHeaderText;
    std::string localizedEventTypeText;
    std::string localizedReportDescription;
    // The other player, when there is one.
    std::optional<SimpleUserView> userView;
    // False: the report holds only its texts.
    bool isResultAvailable = false;
    bool isObjectInSameProvince = false;
};
BOOST_DESCRIBE_STRUCT(SingleReportView, (),
                      (reportType, objectView, time, localizedResultHeaderText, localizedEventTypeText,
                       localizedReportDescription, userView, isResultAvailable, isObjectInSameProvince))

}  // namespace MailAndReports
