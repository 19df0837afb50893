#pragma once
// The social network an account is bound to (USER BIND_USER).
#include <boost/describe/enum.hpp>

enum class BIND_TYPE {
    NO = 0,
    FB = 1,
};
BOOST_DESCRIBE_ENUM(BIND_TYPE, NO, FB)
