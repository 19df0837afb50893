#pragma once
// The list model of one mail or report row.
#include "communication/mail/ReportsTabComponentView.hpp"

#include <memory>

namespace MailAndReports {

class MailAndReportsScript;

struct TabComponentScrollItemModel {
    std::shared_ptr<ReportsTabComponentView> tabItemView;
    MailAndReportsScript* parentScript = nullptr;
    // The measured height for the current viewport width, and the last height ever measured; -1 unknown.
    float estimatedSize = -1;
    float lastSize = -1;
};

}  // namespace MailAndReports
