/*
 * Ties nine script classes to string keys in the engine's component registry, so that a template
 * can name a component by text and get the C++ type behind it. It keeps no state and creates no
 * component itself; Register only fills the shared registry, so it has to run before a template
 * that uses one of these keys is built.
 */
#include "world/actions/WorldActionsComponentTypes.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "world/actions/AttackArmySettingsPopupScript.hpp"
#include "world/actions/AttackToggleScript.hpp"
#include "world/actions/ConfirmAttackPopupScript.hpp"
#include "world/actions/MainImageGroupScript.hpp"
#include "world/actions/ProvinceBasePointerScript.hpp"
#include "world/actions/ProvinceObjectActionsPopupScript.hpp"
#include "world/actions/ProvinceWorldShieldAnimationScript.hpp"
#include "world/actions/ScoutFeatureInfoScript.hpp"
#include "world/actions/SelectArmyAmountItemScript.hpp"

void WorldActionsComponentTypes::Register() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<MainImageGroupScript>("MainImageGroupScript");
    ComponentRegistry::Register<ProvinceObjectActionsPopupScript>("ProvinceObjectActionsPopupScript");
    // For classes inside a namespace the key carries the namespace too, so templates must spell
    // the qualified name exactly.
    ComponentRegistry::Register<ProvinceAnimation::ProvinceBasePointerScript>(
        "ProvinceAnimation::ProvinceBasePointerScript");
    ComponentRegistry::Register<ProvinceAnimation::ProvinceWorldShieldAnimationScript>(
        "ProvinceAnimation::ProvinceWorldShieldAnimationScript");
    ComponentRegistry::Register<AttackArmySettingsPopupScript>("AttackArmySettingsPopupScript");
    ComponentRegistry::Register<Army::SelectArmyAmountItemScript>("Army::SelectArmyAmountItemScript");
    ComponentRegistry::Register<AttackToggleScript>("AttackToggleScript");
    ComponentRegistry::Register<ConfirmAttackPopupScript>("ConfirmAttackPopupScript");
    ComponentRegistry::Register<ScoutFeatureInfoScript>("ScoutFeatureInfoScript");
}
