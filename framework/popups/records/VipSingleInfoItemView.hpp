#pragma once
// One row of the VIP window's table.
#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace VIP {

struct VipSingleInfoItemView {
    std::string description;
    // One per column.
    std::vector<std::string> values;
};
BOOST_DESCRIBE_STRUCT(VipSingleInfoItemView, (), (description, values))

}  // namespace VIP
