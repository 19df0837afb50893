/*
 * Ties each quest reply to the record it is read into and gives callers static functions that send
 * the quest requests. The constructor sets up the replies; the static senders touch no object
 * state and return nothing, so a caller gets its answer later through the popup or the command
 * registered here, not from the call.
 */
#include "progression/quest/QuestBuffer.hpp"

#include "core/net/BufferExtension.hpp"
#include "framework/popups/PopupRoute.hpp"
#include "framework/popups/records/DailyQuestPopupView.hpp"
#include "framework/popups/records/PaidQuestPopupView.hpp"
#include "progression/quest/QuestCommand.hpp"
#include "progression/shop/ShopPurchasingResultView.hpp"

QuestBuffer::QuestBuffer() : AbstractBuffer(FAMILY) {
    BufferExtension::AddPopup<Quest::DailyQuestPopupView>(*this, QUEST_COMMAND::GET_DAILY_QUESTS);
    BufferExtension::AddPopup<Quest::PaidQuestPopupView>(*this, QUEST_COMMAND::GET_PAID_QUESTS);
    // Registered as a plain command, not as a popup: the purchase result is left to whoever
    // listens for it.
    BufferExtension::AddCommand<Shop::ShopPurchasingResultView>(*this, QUEST_COMMAND::GET_PAID_QUEST_REWARD);
}

void QuestBuffer::GetDailyQuests() {
    BufferExtension::Send(FAMILY, QUEST_COMMAND::GET_DAILY_QUESTS);
}

void QuestBuffer::DailyQuestCollectTreasury() {
    BufferExtension::Send(FAMILY, QUEST_COMMAND::COLLECT_DAILY_TREASURE);
}

// The quest id travels as the request's only argument and is not checked here.
void QuestBuffer::DailyQuestCollectDailyReward(std::int32_t questId) {
    BufferExtension::Send(FAMILY, QUEST_COMMAND::COLLECT_DAILY_QUEST_REWARD, questId);
}

void QuestBuffer::GetPaidQuests() {
    BufferExtension::Send(FAMILY, QUEST_COMMAND::GET_PAID_QUESTS);
}

void QuestBuffer::GetPaidQuestReward(std::int32_t questId) {
    BufferExtension::Send(FAMILY, QUEST_COMMAND::GET_PAID_QUEST_REWARD, questId);
}
