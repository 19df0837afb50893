#include "progression/bonus/BonusBuffer.hpp"

#include "core/net/BufferExtension.hpp"
#include "progression/bonus/BonusCommand.hpp"

BonusBuffer::BonusBuffer() : AbstractBuffer(FAMILY) {}

void BonusBuffer::GetDailyBonusInfo() {
    BufferExtension::Send(FAMILY, BONUS_COMMAND::GET_DAILY_BONUS_INFO);
}

void BonusBuffer::GetWeeklyBonusInfo() {
    BufferExtension::Send(FAMILY, BONUS_COMMAND::GET_WEEKLY_BONUS_INFO);
}
