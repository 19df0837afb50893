#pragma once
// A support request with its conversation, oldest message first (GET_COMPLAINT_DETAIL).
#include "communication/support/ComplaintMessageView.hpp"
#include "communication/support/ComplaintView.hpp"

#include <boost/describe/class.hpp>

#include <vector>

struct ComplaintDetailView : ComplaintView {
    std::vector<ComplaintMessageView> messages;
};
BOOST_DESCRIBE_STRUCT(ComplaintDetailView, (ComplaintView), (messages))
