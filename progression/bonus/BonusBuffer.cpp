/*
 * Links the bonus windows to the server in both directions. The constructor registers what each
 * answer of the family becomes, and the static functions send the matching requests without
 * needing an instance. They return nothing: an answer arrives later through the registrations, so
 * a caller sees the outcome as a popup or a bus message.
 */
#include "progression/bonus/BonusBuffer.hpp"

#include "core/net/BufferExtension.hpp"
#include "framework/popups/PopupRoute.hpp"
#include "framework/popups/records/DailyProgressiveBonusView.hpp"
#include "framework/popups/records/WeeklyBonusPopupView.hpp"
#include "progression/bonus/BonusCommand.hpp"
#include "progression/shop/ShopPurchasingResultView.hpp"

BonusBuffer::BonusBuffer() : AbstractBuffer(FAMILY) {
    BufferExtension::AddPopup<Bonus::DailyProgressiveBonusView>(*this, BONUS_COMMAND::GET_DAILY_BONUS_INFO);
    BufferExtension::AddCommand<Shop::ShopPurchasingResultView>(*this, BONUS_COMMAND::COLLECT_DAILY_BONUS);
    BufferExtension::AddPopup<Bonus::WeeklyBonusPopupView>(*this, BONUS_COMMAND::GET_WEEKLY_BONUS_INFO);
    BufferExtension::AddCommand<Shop::ShopPurchasingResultView>(*this, BONUS_COMMAND::COLLECT_WEEKLY_BONUS);
}

void BonusBuffer::GetDailyBonusInfo() {
    BufferExtension::Send(FAMILY, BONUS_COMMAND::GET_DAILY_BONUS_INFO);
}

// The id is that of the BonusStuffView shown on the card.
void BonusBuffer::CollectDailyBonus(std::int32_t id) {
    BufferExtension::Send(FAMILY, BONUS_COMMAND::COLLECT_DAILY_BONUS, id);
}

void BonusBuffer::GetWeeklyBonusInfo() {
    BufferExtension::Send(FAMILY, BONUS_COMMAND::GET_WEEKLY_BONUS_INFO);
}

void BonusBuffer::CollectWeeklyBonus(std::int32_t id) {
    BufferExtension::Send(FAMILY, BONUS_COMMAND::COLLECT_WEEKLY_BONUS, id);
}
