#pragma once
// The support window's view (GET_BUGREPORT): the player's open and closed requests.
#include "communication/support/ComplaintView.hpp"
#include "framework/popups/PopupView.hpp"

#include <boost/describe/class.hpp>

#include <vector>

struct BugReportView : PopupView {
    std::vector<ComplaintView> openedComplaints;
    std::vector<ComplaintView> closedComplaints;
    bool canCreateComplaint = false;

    BugReportView() : PopupView(POPUP_TYPE::BUG_REPORT) {}
};
BOOST_DESCRIBE_STRUCT(BugReportView, (PopupView), (openedComplaints, closedComplaints, canCreateComplaint))
