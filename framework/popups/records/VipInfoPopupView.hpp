#pragma once
// The VIP window's record (USER GET_VIP_INFO).
#include "core/records/StuffView.hpp"
#include "framework/popups/PopupView.hpp"
#include "framework/popups/records/VipInfoView.hpp"

#include <cstdint>

namespace VIP {

struct VipInfoPopupView : PopupView {
    std::int32_t currentVipLevel = 0;
    // value: the points in the level, max: the points the level needs
    StuffView currentVipLevelProgress;
    StuffView freeVipPoints;
    // ms until free points can be taken again; 0 or less: now
    std::int64_t freeVipPointsTimer = 0;
    // ms until the next gift; 0 or less: now
    std::int64_t giftTimer = 0;
    VipInfoView vipInfo;

    VipInfoPopupView() : PopupView(POPUP_TYPE::VIP) {}
};
BOOST_DESCRIBE_STRUCT(VipInfoPopupView, (PopupView),
                      (currentVipLevel, currentVipLevelProgress, freeVipPoints, freeVipPointsTimer, giftTimer,
                       vipInfo))

}  // namespace VIP
