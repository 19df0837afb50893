#pragma once
// The state of a support request.
#include <boost/describe/enum.hpp>

enum class SUPPORT_REQUEST_STATUS { UNKNOWN = -1, OPENED = 0, HAS_ANSWER = 1, CLOSED = 2 };
BOOST_DESCRIBE_ENUM(SUPPORT_REQUEST_STATUS, UNKNOWN, OPENED, HAS_ANSWER, CLOSED)
