#include "progression/quest/QuestBuffer.hpp"

#include "core/net/BufferExtension.hpp"
#include "progression/quest/QuestCommand.hpp"

QuestBuffer::QuestBuffer() : AbstractBuffer(FAMILY) {}

void QuestBuffer::GetDailyQuests() {
    BufferExtension::Send(FAMILY, QUEST_COMMAND::GET_DAILY_QUESTS);
}

void QuestBuffer::GetPaidQuests() {
    BufferExtension::Send(FAMILY, QUEST_COMMAND::GET_PAID_QUESTS);
}
