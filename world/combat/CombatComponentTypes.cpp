/*
 * Enters the combat components in the engine's registry under the names templates use for them. It
 * holds no state, and the entries don't depend on each other's order, but they must exist before
 * such a template is built.
 */
#include "world/combat/CombatComponentTypes.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "world/combat/ArmyMovingAnimationScript.hpp"
#include "world/combat/BattleAnimationScript.hpp"
#include "world/combat/DefenceButtonScript.hpp"
#include "world/combat/ProvinceArmiesScript.hpp"
#include "world/combat/ProvinceSceneMap.hpp"

void CombatComponentTypes::Register() {
    engine::ComponentRegistry::Register<ProvinceAnimation::ProvinceArmiesScript>(
        "ProvinceAnimation::ProvinceArmiesScript");
    engine::ComponentRegistry::Register<ProvinceAnimation::ArmyMovingAnimationScript>(
        "ProvinceAnimation::ArmyMovingAnimationScript");
    engine::ComponentRegistry::Register<ProvinceAnimation::BattleAnimationScript>(
        "ProvinceAnimation::BattleAnimationScript");
    // This class lives outside the ProvinceAnimation namespace, so its key has no prefix.
    engine::ComponentRegistry::Register<DefenceButtonScript>("DefenceButtonScript");
    engine::ComponentRegistry::Register<ProvinceAnimation::ProvinceSceneMap>("ProvinceAnimation::ProvinceSceneMap");
}
