#pragma once
// The client's language as USER LOCALIZATION_DATA carries it.
#include <boost/describe/enum.hpp>

enum class LOCALIZATION {
    EN = 0,
    RU = 1,
};
BOOST_DESCRIBE_ENUM(LOCALIZATION, EN, RU)
