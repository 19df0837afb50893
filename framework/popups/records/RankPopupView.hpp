#pragma once
// The ranking window's record (USER GET_RANK_VIEW).
#include "core/records/SimpleRankView.hpp"
#include "framework/popups/PopupView.hpp"
#include "framework/popups/records/EndSeasonResultView.hpp"
#include "framework/popups/records/RankBonusView.hpp"
#include "framework/popups/records/RankUserView.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Rank {

struct RankPopupView : PopupView {
    std::vector<RankBonusView> bonuses;
    SimpleRankView userRank;
    // In place order.
    std::vector<RankUserView> rankList;
    // ms
    std::int64_t seasonTimeLeft = 0;
    // Absent: no result to show.
    std::optional<EndSeasonResultView> seasonResult;
    // Icons of the column headers.
    std::string stolenOreIconUrl;
    std::string stolenWoodIconUrl;

    RankPopupView() : PopupView(POPUP_TYPE::RANK) {}
};
BOOST_DESCRIBE_STRUCT(RankPopupView, (PopupView),
                      (bonuses, userRank, rankList, seasonTimeLeft, seasonResult, stolenOreIconUrl,
                       stolenWoodIconUrl))

}  // namespace Rank
