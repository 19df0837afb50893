#pragma once
// The attack set-up (GET_ATTACK_FEATURE_INFO), and the first element of MAKE_ATTACK.
#include "core/records/ArmyUnitReportView.hpp"
#include "core/records/ProvinceObjectView.hpp"
#include "core/records/SimpleHeroView.hpp"
#include "framework/popups/PopupView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Army {

struct AttackArmySettingsPopupView : PopupView {
    // The target.
    ProvinceObjectView attackObjectView;
    // heroId below 0: no hero.
    Hero::SimpleHeroView heroView;
    // ms until the next attack; 0 or less: none.
    std::int64_t cooldownTimer = 0;
    // One line per unit kind; startQuantity carries the player's choice.
    std::vector<MailAndReports::ArmyUnitReportView> units;
    bool canAttack = false;
    // Asset address of the carrying-capacity icon.
    std::string carryingIconUrl;

    // A set-up without a hero record has no hero (not hero 0).
    AttackArmySettingsPopupView() : PopupView(POPUP_TYPE::ATTACK_ARMY_SETTINGS) { heroView.heroId = -1; }
};
BOOST_DESCRIBE_STRUCT(AttackArmySettingsPopupView, (PopupView),
                      (attackObjectView, heroView, cooldownTimer, units, canAttack, carryingIconUrl))

}  // namespace Army
