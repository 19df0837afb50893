#pragma once
// Popup record of kind BUG_REPORT: its preset priority and template come from the popup type table. The
// window's own fields are added with the window.
#include "framework/popups/PopupView.hpp"

struct BugReportView : PopupView {
    BugReportView() : PopupView(POPUP_TYPE::BUG_REPORT) {}
};
BOOST_DESCRIBE_STRUCT(BugReportView, (PopupView), ())
