#pragma once
// Which entry of the server list a connection uses.
#include <boost/describe/enum.hpp>

enum class SERVER {
    TEST = 0,
    LOCAL = 1,
    PRODUCT = 2,
    LOCAL_TEST = 3,
    LOCAL_ZUND = 4,
    LOCAL_KOVRA = 5,
};
BOOST_DESCRIBE_ENUM(SERVER, TEST, LOCAL, PRODUCT, LOCAL_TEST, LOCAL_ZUND, LOCAL_KOVRA)
