#pragma once
// A quest as both quest windows show it.
#include "core/records/StuffView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Quest {

struct SimpleQuestView {
    std::int32_t questId = 0;
    // Asset address of the quest's icon.
    std::string url;
    std::string questName;
    std::string questDesc;
    // In a paid quest, absent once the reward was received.
    std::optional<StuffView> reward;
    bool canGetReward = false;
};
BOOST_DESCRIBE_STRUCT(SimpleQuestView, (), (questId, url, questName, questDesc, reward, canGetReward))

struct DailyQuestItemView : SimpleQuestView {
    // Text on the icon; empty: none.
    std::string iconDesc;
    // What the quest adds to the treasury.
    std::optional<StuffView> treasuryReward;
    // 1 = done
    float normalizedProgress = 0;
    std::string progressDesc;
};
BOOST_DESCRIBE_STRUCT(DailyQuestItemView, (SimpleQuestView),
                      (iconDesc, treasuryReward, normalizedProgress, progressDesc))

struct SimplePassView {
    // ms left of the season or pass
    std::int64_t time = 0;
    // The pass's store product; empty: owned or not needed.
    std::string productId;
};
BOOST_DESCRIBE_STRUCT(SimplePassView, (), (time, productId))

struct DailyQuestTreasuryView {
    std::optional<SimplePassView> passView;
    // The collected amount and its icon.
    std::optional<StuffView> treasureAmount;
    // The treasury's picture.
    std::string url;
};
BOOST_DESCRIBE_STRUCT(DailyQuestTreasuryView, (), (passView, treasureAmount, url))

}  // namespace Quest
