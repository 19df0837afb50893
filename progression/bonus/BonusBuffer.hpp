#pragma once
// The BONUS family's buffer: registers the family's server commands and sends its requests.
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"

class BonusBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::BONUS;

    BonusBuffer();

    static void GetDailyBonusInfo();
    static void GetWeeklyBonusInfo();
};
