#pragma once
// The WAR family's buffer: registers the family's server commands and sends its requests.
//
// Published on the bus: CHANGE_ARMY_HERO std::shared_ptr<Hero::SimpleHeroView>, MAKE_ATTACK std::int64_t
// (the attack cooldown, ms); GET_ATTACK_FEATURE_INFO and CONFIRM_ATTACK go to the popup queue.
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"
#include "world/world/WarCommand.hpp"

#include <cstdint>

namespace Army {
struct AttackArmySettingsPopupView;
}

class WarBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::WAR;
    static constexpr COMMAND_FAMILY commandF = FAMILY;

    WarBuffer();

    static void GetAttackFeatureInfo(std::int64_t targetId);
    static void ChangeArmyHero(std::int64_t heroId);
    // [the whole attack record, confirmed]
    static void MakeAttack(const Army::AttackArmySettingsPopupView& view, bool confirmed);
};
