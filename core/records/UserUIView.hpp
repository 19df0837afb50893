#pragma once
// The HUD data (USER USER_INFO): the player block and, from the same broadcast, the ranking button.
#include "core/records/RankUIButtonView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

struct UserUIView {
    // The player's own id.
    std::int64_t userId = 0;
    // An asset or web address of the avatar picture.
    std::string avatarUrl;
    std::string userName;
    std::int32_t accountLevel = 0;
    // Shown unchanged.
    std::string vipText;
    // Experience within the level.
    float currentProgress = 0.0f;
    float maxProgress = 0.0f;
    Rank::RankUIButtonView rankUIView;
};
BOOST_DESCRIBE_STRUCT(UserUIView, (),
                      (userId, avatarUrl, userName, accountLevel, vipText, currentProgress, maxProgress,
                       rankUIView))
