#pragma once
// The owner of a castle or farm as the map's popups show it.
#include "core/records/SimpleUserView.hpp"

#include <boost/describe/class.hpp>

#include <string>

struct ProvinceSimpleUserView : SimpleUserView {
    // Asset address of the rank badge.
    std::string rankUrl;
    std::string localizedRankName;
    bool shieldEnabled = false;
};
BOOST_DESCRIBE_STRUCT(ProvinceSimpleUserView, (SimpleUserView), (rankUrl, localizedRankName, shieldEnabled))
