#include "base/hero/HeroBuffer.hpp"

#include "base/hero/HeroCommand.hpp"
#include "core/net/BufferExtension.hpp"

HeroBuffer::HeroBuffer() : AbstractBuffer(FAMILY) {}

void HeroBuffer::GetTrainingHeroInfo() {
    BufferExtension::Send(FAMILY, HERO_COMMAND::GET_TRAINING_HERO_INFO);
}

void HeroBuffer::GetHeroesList(std::int32_t actionType) {
    BufferExtension::Send(FAMILY, HERO_COMMAND::HEROES_LIST, actionType);
}
