#pragma once
// One support request as the lists show it.
#include "communication/support/SupportRequestStatus.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

struct ComplaintView {
    SUPPORT_REQUEST_STATUS status = SUPPORT_REQUEST_STATUS::UNKNOWN;
    std::string topic;
    // Ready-made date text.
    std::string time;
    std::int32_t compId = 0;
};
BOOST_DESCRIBE_STRUCT(ComplaintView, (), (status, topic, time, compId))
