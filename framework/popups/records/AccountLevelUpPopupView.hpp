#pragma once
// The account level-up window's record (USER GET_LEVELUP_REWARD_INFO, sent unasked): the gift box's rewards.
#include "core/records/StuffKitView.hpp"
#include "framework/popups/PopupView.hpp"

#include <string>

namespace Account {

struct AccountLevelUpPopupView : PopupView {
    std::string levelUpDescription;
    StuffKitView rewards;

    AccountLevelUpPopupView() : PopupView(POPUP_TYPE::LEVELUP) {}
};
BOOST_DESCRIBE_STRUCT(AccountLevelUpPopupView, (PopupView), (levelUpDescription, rewards))

}  // namespace Account
