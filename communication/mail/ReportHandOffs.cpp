/*
 * Calls the given request with the object's id, or logs a warning naming the screen when the
 * request is empty.
 */
#include "communication/mail/ReportHandOffs.hpp"

#include "engine/log/Log.hpp"

#include <fmt/format.h>

namespace MailAndReports {

void ReportHandOffs::Run(const std::function<void(std::int64_t)>& request, std::int64_t objectId,
                         const char* what) {
    if (!request) {
        engine::Log::Warning(fmt::format("Report: no {} screen to open for object {}", what, objectId));
        return;
    }
    request(objectId);
}

}  // namespace MailAndReports
