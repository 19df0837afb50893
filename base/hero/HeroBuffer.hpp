#pragma once
// The HERO family's buffer: registers the family's server commands and sends its requests.
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"

class HeroBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::HERO;

    HeroBuffer();

    static void GetTrainingHeroInfo();
};
