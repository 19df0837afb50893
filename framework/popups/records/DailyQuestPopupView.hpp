#pragma once
// The daily quest window's record (QUEST GET_DAILY_QUESTS); every collection answers with a fresh one.
#include "framework/popups/PopupView.hpp"
#include "framework/popups/records/SimpleQuestView.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace Quest {

struct DailyQuestPopupView : PopupView {
    std::optional<DailyQuestTreasuryView> treasury;
    // ms to the next quest refresh
    std::int64_t questsUpdateTime = 0;
    std::vector<DailyQuestItemView> quests;

    DailyQuestPopupView() : PopupView(POPUP_TYPE::DAILY_QUEST) {}
};
BOOST_DESCRIBE_STRUCT(DailyQuestPopupView, (PopupView), (treasury, questsUpdateTime, quests))

}  // namespace Quest
