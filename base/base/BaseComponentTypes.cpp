/*
 * Binds type-name strings to component classes, so that templates can name the components they
 * carry. It is one flat list of registrations with no state of its own, run through a single call.
 * The strings are the contract with the template data, while the template argument picks the class
 * behind each of them. A new component needs both its header included above and a line in the
 * list.
 */
#include "base/base/BaseComponentTypes.hpp"

#include "base/base/BaseBuildingCellScript.hpp"
#include "base/base/BaseBuildingIdleAnimationScript.hpp"
#include "base/base/BaseMiningAnimationScript.hpp"
#include "base/base/BasePortalAnimationScript.hpp"
#include "base/base/BaseScript.hpp"
#include "base/base/BaseSpriteAnimationsController.hpp"
#include "base/base/BuildAnimationScript.hpp"
#include "base/base/BuildProgressbarScript.hpp"
#include "base/base/BuildersBusyScript.hpp"
#include "base/base/BuildingActionButtonScript.hpp"
#include "base/base/BuildingInfoItemScript.hpp"
#include "base/base/BuildingInfoPopupScript.hpp"
#include "base/base/BuildingUpgradeInfoItemScript.hpp"
#include "base/base/BuildingUpgradePopupScript.hpp"
#include "base/base/CollectResourcesAnimationScript.hpp"
#include "base/base/RadialMenuScript.hpp"
#include "framework/widgets/RequieredBuildingItemScript.hpp"
#include "base/base/RequirementsGroupScript.hpp"
#include "base/base/ResourcesGroupCanvasAnimationScript.hpp"
#include "base/base/ResourcesGroupCanvasScript.hpp"
#include "base/base/SingleCloudScript.hpp"
#include "framework/stuff/StuffImages.hpp"
#include "base/stuff/StuffItemScript.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "framework/tutorial/TutorialComponentTypes.hpp"

// Has to run before a template that names one of these components is built. The tutorial types are
// registered from here as well, so a caller needs just this one call for the base's templates.
void BaseComponentTypes::Register() {
    // the base's templates carry tutorial markers
    TutorialComponentTypes::Register();
    // The string carries the namespace exactly as the class's TypeName() returns it, here with the
    // Base:: prefix. Renaming or moving a class means changing its TypeName(), this string and the
    // templates together.
    engine::ComponentRegistry::Register<Base::BaseScript>("Base::BaseScript");
    engine::ComponentRegistry::Register<Base::BaseBuildingCellScript>("Base::BaseBuildingCellScript");
    engine::ComponentRegistry::Register<Base::BuildAnimationScript>("Base::BuildAnimationScript");
    // Classes outside a namespace are registered under the bare name; adding a prefix to the
    // string would make it a different key.
    engine::ComponentRegistry::Register<BuildProgressbarScript>("BuildProgressbarScript");
    engine::ComponentRegistry::Register<RadialMenuScript>("RadialMenuScript");
    engine::ComponentRegistry::Register<BuildingActionButtonScript>("BuildingActionButtonScript");
    engine::ComponentRegistry::Register<BaseSpriteAnimationsController>("BaseSpriteAnimationsController");
    engine::ComponentRegistry::Register<BasePortalAnimationScript>("BasePortalAnimationScript");
    engine::ComponentRegistry::Register<SingleCloudScript>("SingleCloudScript");
    engine::ComponentRegistry::Register<BaseBuildingIdleAnimationScript>("BaseBuildingIdleAnimationScript");
    engine::ComponentRegistry::Register<Base::BaseMiningAnimationScript>("Base::BaseMiningAnimationScript");
    engine::ComponentRegistry::Register<ResourcesGroupCanvasScript>("ResourcesGroupCanvasScript");
    engine::ComponentRegistry::Register<ResourcesGroupCanvasAnimationScript>(
        "ResourcesGroupCanvasAnimationScript");
    // This class lives in the UI namespace, unlike its neighbours, and its key says so.
    engine::ComponentRegistry::Register<UI::CollectResourcesAnimationScript>(
        "UI::CollectResourcesAnimationScript");
    engine::ComponentRegistry::Register<StuffImages>("StuffImages");
    engine::ComponentRegistry::Register<StuffItemScript>("StuffItemScript");
    engine::ComponentRegistry::Register<BuildingInfoPopupScript>("BuildingInfoPopupScript");
    engine::ComponentRegistry::Register<BuildingInfoItemScript>("BuildingInfoItemScript");
    engine::ComponentRegistry::Register<BuildingUpgradePopupScript>("BuildingUpgradePopupScript");
    engine::ComponentRegistry::Register<BuildingUpgradeInfoItemScript>("BuildingUpgradeInfoItemScript");
    engine::ComponentRegistry::Register<BuildersBusyScript>("BuildersBusyScript");
    // The spelling is part of the key, so templates have to use it letter for letter.
    engine::ComponentRegistry::Register<RequieredBuildingItemScript>("RequieredBuildingItemScript");
    engine::ComponentRegistry::Register<RequirementsGroupScript>("RequirementsGroupScript");
}
