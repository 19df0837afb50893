#pragma once
// The paid quest window's record (QUEST GET_PAID_QUESTS).
#include "framework/popups/PopupView.hpp"
#include "framework/popups/records/SimpleQuestView.hpp"

#include <optional>
#include <string>
#include <vector>

namespace Quest {

struct PaidQuestPopupView : PopupView {
    // Absent: no pass block.
    std::optional<SimplePassView> passView;
    std::string profit;
    std::vector<SimpleQuestView> quests;

    PaidQuestPopupView() : PopupView(POPUP_TYPE::PAID_QUEST) {}
};
BOOST_DESCRIBE_STRUCT(PaidQuestPopupView, (PopupView), (passView, profit, quests))

}  // namespace Quest
