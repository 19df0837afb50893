#pragma once
// One message of a support conversation; `my` when the player wrote it.
#include <boost/describe/class.hpp>

#include <string>

struct ComplaintMessageView {
    std::string date;
    std::string text;
    bool my = false;
};
BOOST_DESCRIBE_STRUCT(ComplaintMessageView, (), (date, text, my))
