#pragma once
// The QUEST family's buffer: registers the family's server commands and sends its requests.
//
// To the popup queue: GET_DAILY_QUESTS (Quest::DailyQuestPopupView; the two daily collect requests are
// answered with it too), GET_PAID_QUESTS (Quest::PaidQuestPopupView). On the bus under its key:
// GET_PAID_QUEST_REWARD std::shared_ptr<Shop::ShopPurchasingResultView>.
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"

#include <cstdint>

class QuestBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::QUEST;
    static constexpr COMMAND_FAMILY commandF = FAMILY;

    QuestBuffer();

    static void GetDailyQuests();
    static void DailyQuestCollectTreasury();
    static void DailyQuestCollectDailyReward(std::int32_t questId);
    static void GetPaidQuests();
    static void GetPaidQuestReward(std::int32_t questId);
};
