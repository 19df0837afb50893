#pragma once
// The QUEST family's buffer: registers the family's server commands and sends its requests.
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"

class QuestBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::QUEST;

    QuestBuffer();

    static void GetDailyQuests();
    static void GetPaidQuests();
};
