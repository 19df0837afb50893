#include "communication/mail/ReportBuffer.hpp"

#include "communication/mail/ReportCommand.hpp"
#include "core/net/BufferExtension.hpp"

ReportBuffer::ReportBuffer() : AbstractBuffer(FAMILY) {}

void ReportBuffer::GetReportPopup(std::int32_t tabType, std::int64_t openId) {
    BufferExtension::Send(FAMILY, REPORT_COMMAND::GET_REPORT_POPUP, tabType, openId);
}
