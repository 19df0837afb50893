#pragma once
// Popup record of kind MAIL_REPORT. The server's record brings its own priority, type and template; the
// client-built form (a tab and an id, priority 1, template MailAndReports) comes with the mail window,
// whose tab enumeration it takes.
#include "framework/popups/PopupView.hpp"

struct MailAndReportsPopupView : PopupView {
    MailAndReportsPopupView() = default;
};
BOOST_DESCRIBE_STRUCT(MailAndReportsPopupView, (PopupView), ())
