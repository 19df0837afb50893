#pragma once
// The HERO family's buffer: registers the family's server commands and sends its requests.
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"

#include <cstdint>

class HeroBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::HERO;

    HeroBuffer();

    // actionType is a Hero::HEROES_LIST_ACTION_TYPE value: what choosing a hero does.
    static void GetHeroesList(std::int32_t actionType);
    static void GetTrainingHeroInfo();
};
