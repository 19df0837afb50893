#pragma once
// The BONUS family's buffer: registers the family's server commands and sends its requests.
//
// To the popup queue: GET_DAILY_BONUS_INFO (Bonus::DailyProgressiveBonusView), GET_WEEKLY_BONUS_INFO
// (Bonus::WeeklyBonusPopupView). On the bus under their keys: COLLECT_DAILY_BONUS and COLLECT_WEEKLY_BONUS
// std::shared_ptr<Shop::ShopPurchasingResultView>.
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"

#include <cstdint>

class BonusBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::BONUS;
    static constexpr COMMAND_FAMILY commandF = FAMILY;

    BonusBuffer();

    static void GetDailyBonusInfo();
    static void CollectDailyBonus(std::int32_t id);
    static void GetWeeklyBonusInfo();
    static void CollectWeeklyBonus(std::int32_t id);
};
