/*
 * Makes the army windows' components known to the template registry under fixed strings. The
 * strings are typed by hand, so a change to one has to be made in the templates that use it as
 * well. The windows and the smaller parts inside them, such as rows, progress bars and costs, are
 * entered separately, since registering a window does not register its parts.
 */
#include "base/army/ArmyComponentTypes.hpp"

#include "base/army/ArmyHero.hpp"
#include "base/army/ArmyUnit.hpp"
#include "base/army/ArmyUnitProp.hpp"
#include "base/army/RemoveUnitScript.hpp"
#include "base/army/SingleArmyUnitHire.hpp"
#include "base/army/SingleArmyUnitScript.hpp"
#include "base/army/TrainingBoostScript.hpp"
#include "base/army/TrainingProgress.hpp"
#include "base/army/TrainingScript.hpp"
#include "base/army/TrainingUnit.hpp"
#include "base/army/TrainingUnitProgress.hpp"
#include "base/army/UnitCost.hpp"
#include "engine/templates/ComponentRegistry.hpp"

void ArmyComponentTypes::Register() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Army::TrainingScript>("Army::TrainingScript");
    ComponentRegistry::Register<Army::ArmyUnit>("Army::ArmyUnit");
    ComponentRegistry::Register<Army::TrainingUnit>("Army::TrainingUnit");
    ComponentRegistry::Register<Army::TrainingProgress>("Army::TrainingProgress");
    ComponentRegistry::Register<Army::TrainingUnitProgress>("Army::TrainingUnitProgress");
    ComponentRegistry::Register<Army::ArmyHero>("Army::ArmyHero");
    ComponentRegistry::Register<Army::SingleArmyUnitScript>("Army::SingleArmyUnitScript");
    ComponentRegistry::Register<Army::UnitCost>("Army::UnitCost");
    ComponentRegistry::Register<Army::ArmyUnitProp>("Army::ArmyUnitProp");
    // This class lies outside the Army namespace, so its name has no prefix, unlike the other
    // entries here.
    ComponentRegistry::Register<SingleArmyUnitHire>("SingleArmyUnitHire");
    ComponentRegistry::Register<Army::RemoveUnitScript>("Army::RemoveUnitScript");
    ComponentRegistry::Register<Army::TrainingBoostScript>("Army::TrainingBoostScript");
}
