#pragma once
// The server asks to confirm an attack that would end the player's own shield (CONFIRM_ATTACK).
#include "framework/popups/PopupView.hpp"
#include "world/world/AttackArmySettingsPopupView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>

struct ConfirmAttackPopupView : PopupView {
    // The attack waiting for confirmation.
    Army::AttackArmySettingsPopupView attackView;
    // ms of the player's shield that the attack would end; 0 or less: no time given.
    std::int64_t deltaTime = 0;

    ConfirmAttackPopupView() : PopupView(POPUP_TYPE::ATTACK_CONFIRM) {}
};
BOOST_DESCRIBE_STRUCT(ConfirmAttackPopupView, (PopupView), (attackView, deltaTime))
