#pragma once
// The VIP window's level icons and table.
#include "framework/popups/records/VipSingleInfoItemView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace VIP {

struct VipInfoView {
    // The level icons shown side by side.
    std::vector<std::string> vipLevelIconUrls;
    // 0 to 2; 2 is the last level.
    std::int32_t currentActiveIcon = 0;
    std::vector<VipSingleInfoItemView> infoViews;
};
BOOST_DESCRIBE_STRUCT(VipInfoView, (), (vipLevelIconUrls, currentActiveIcon, infoViews))

}  // namespace VIP
