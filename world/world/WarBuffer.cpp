/*
 * Ties the family's four commands to their handlers on construction and offers static senders that
 * need no instance. The senders return nothing: an answer comes back through the handler
 * registered for its command.
 */
#include "world/world/WarBuffer.hpp"

#include "core/net/BufferExtension.hpp"
#include "core/records/SimpleHeroView.hpp"
#include "framework/popups/PopupRoute.hpp"
#include "world/world/AttackArmySettingsPopupView.hpp"
#include "world/world/ConfirmAttackPopupView.hpp"

WarBuffer::WarBuffer() : AbstractBuffer(FAMILY) {
    BufferExtension::AddPopup<Army::AttackArmySettingsPopupView>(*this, WAR_COMMAND::GET_ATTACK_FEATURE_INFO);
    BufferExtension::AddCommand<Hero::SimpleHeroView>(*this, WAR_COMMAND::CHANGE_ARMY_HERO);
    BufferExtension::AddLongCommand(*this, WAR_COMMAND::MAKE_ATTACK);
    // No sender here uses this id.
    BufferExtension::AddPopup<ConfirmAttackPopupView>(*this, WAR_COMMAND::CONFIRM_ATTACK);
}

void WarBuffer::GetAttackFeatureInfo(std::int64_t targetId) {
    BufferExtension::Send(FAMILY, WAR_COMMAND::GET_ATTACK_FEATURE_INFO, targetId);
}

void WarBuffer::ChangeArmyHero(std::int64_t heroId) {
    BufferExtension::Send(FAMILY, WAR_COMMAND::CHANGE_ARMY_HERO, heroId);
}

// The argument order is the order handed to Send, so the record must stay ahead of the flag.
void WarBuffer::MakeAttack(const Army::AttackArmySettingsPopupView& view, bool confirmed) {
    BufferExtension::Send(FAMILY, WAR_COMMAND::MAKE_ATTACK, view, confirmed);
}
