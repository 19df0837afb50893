#pragma once
// The profile window's record (USER GET_USER_PROFILE).
#include "core/records/SimpleRankView.hpp"
#include "core/records/SimpleUserView.hpp"
#include "framework/popups/PopupView.hpp"

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Profile {

// The social network the account is bound to.
enum class BIND_TYPE {
    NO = 0,
    FB = 1,
};
BOOST_DESCRIBE_ENUM(BIND_TYPE, NO, FB)

struct UserProfileView : PopupView {
    SimpleUserView userView;
    Rank::SimpleRankView rankView;
    std::int32_t accountLevel = 0;
    // The player is this player's friend.
    bool friend_ = false;
    BIND_TYPE bindType = BIND_TYPE::NO;
    // The profile is the player's own.
    bool myAccount = false;

    UserProfileView() : PopupView(POPUP_TYPE::USER_PROFILE) {}
};
BOOST_DESCRIBE_STRUCT(UserProfileView, (PopupView),
                      (userView, rankView, accountLevel, friend_, bindType, myAccount))

}  // namespace Profile
