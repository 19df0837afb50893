/*
 * Declares the three report commands with the form of their answers, and sends the requests for
 * them. The constructor ties each command to a view, a plain string or a popup; the methods send
 * under the same family and command, so both sides must stay in step.
 */
#include "communication/mail/ReportBuffer.hpp"

#include "communication/mail/MailAndReportsView.hpp"
#include "communication/mail/ReportCommand.hpp"
#include "communication/mail/ReportType.hpp"
#include "core/net/BufferExtension.hpp"
#include "framework/popups/PopupRoute.hpp"
#include "framework/popups/records/MailAndReportsPopupView.hpp"

ReportBuffer::ReportBuffer() : AbstractBuffer(FAMILY) {
    BufferExtension::AddCommand<MailAndReports::MailAndReportsView>(*this, REPORT_COMMAND::GET_REPORTS_LIST);
    BufferExtension::AddStringCommand(*this, REPORT_COMMAND::GET_SINGLE_REPORT);
    BufferExtension::AddPopup<MailAndReportsPopupView>(*this, REPORT_COMMAND::GET_REPORT_POPUP);
}

void ReportBuffer::GetReportsList(MailAndReports::MAIL_AND_REPORTS_TAB_ID tabType, std::int64_t lastItemId,
                                  std::int32_t count, std::int64_t userId) {
    // The arguments go out in the order written, which here and in the other requests is part of
    // the message.
    BufferExtension::Send(FAMILY, REPORT_COMMAND::GET_REPORTS_LIST, tabType, lastItemId, count, userId);
}

void ReportBuffer::GetSingleReportItem(MailAndReports::MAIL_AND_REPORTS_TAB_ID tabType,
                                       MailAndReports::REPORT_TYPE reportType, std::int64_t id) {
    // The answer to this command is registered as a string, not as a typed view.
    BufferExtension::Send(FAMILY, REPORT_COMMAND::GET_SINGLE_REPORT, tabType, reportType, id);
}

void ReportBuffer::GetReportPopup(std::int32_t tabType, std::int64_t openId) {
    BufferExtension::Send(FAMILY, REPORT_COMMAND::GET_REPORT_POPUP, tabType, openId);
}
