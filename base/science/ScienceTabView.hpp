#pragma once
// One group of sciences (a tab of the list).
#include "base/science/SimpleScienceView.hpp"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace Science {

struct ScienceTabView {
    SCIENCE_TYPE tabType = SCIENCE_TYPE::UNKNOWN;
    // The tab labels come with the template; not shown.
    std::string tabName;
    // In display order.
    std::vector<SimpleScienceView> scienceList;
};
BOOST_DESCRIBE_STRUCT(ScienceTabView, (), (tabType, tabName, scienceList))

}  // namespace Science
