#pragma once
// A stuff as the server shows it: the price, reward and inventory entry of nearly every view.
#include "core/records/Stuff.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

struct StuffView : Stuff {
    // In the inventory the capacity (negative: none); in the price views that carry it, the amount owned.
    std::int64_t max = 0;
    // Asset address of the icon.
    std::string url;
    std::string stuffName;
    std::string stuffDesc;
};
BOOST_DESCRIBE_STRUCT(StuffView, (Stuff), (max, url, stuffName, stuffDesc))
