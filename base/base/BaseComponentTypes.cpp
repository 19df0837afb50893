#include "base/base/BaseComponentTypes.hpp"

#include "base/base/BaseBuildingCellScript.hpp"
#include "base/base/BaseScript.hpp"
#include "base/base/BaseSpriteAnimationsController.hpp"
#include "base/base/BuildAnimationScript.hpp"
#include "base/base/BuildProgressbarScript.hpp"
#include "base/base/BuildingActionButtonScript.hpp"
#include "base/base/RadialMenuScript.hpp"
#include "base/stuff/StuffImages.hpp"
#include "base/stuff/StuffItemScript.hpp"
#include "engine/templates/ComponentRegistry.hpp"

void BaseComponentTypes::Register() {
    engine::ComponentRegistry::Register<Base::BaseScript>("Base::BaseScript");
    engine::ComponentRegistry::Register<Base::BaseBuildingCellScript>("Base::BaseBuildingCellScript");
    engine::ComponentRegistry::Register<Base::BuildAnimationScript>("Base::BuildAnimationScript");
    engine::ComponentRegistry::Register<BuildProgressbarScript>("BuildProgressbarScript");
    engine::ComponentRegistry::Register<RadialMenuScript>("RadialMenuScript");
    engine::ComponentRegistry::Register<BuildingActionButtonScript>("BuildingActionButtonScript");
    engine::ComponentRegistry::Register<BaseSpriteAnimationsController>("BaseSpriteAnimationsController");
    engine::ComponentRegistry::Register<StuffImages>("StuffImages");
    engine::ComponentRegistry::Register<StuffItemScript>("StuffItemScript");
}
