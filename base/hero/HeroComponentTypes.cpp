/*
 * Enters the hero screens' component classes in the component registry under text names. Register
 * ties each class to a string equal to its qualified C++ name, so classes in the Hero namespace
 * carry the prefix and the three global ones do not. It has to run before anything looks up one of
 * these names.
 */
#include "base/hero/HeroComponentTypes.hpp"

#include "base/hero/HeroEquipmentAnimController.hpp"
#include "base/hero/HeroInfoPopupHeroGroupScript.hpp"
#include "base/hero/HeroInfoPopupScript.hpp"
#include "base/hero/HeroInfoStatItemScript.hpp"
#include "base/hero/HeroInfoTalentsAndEquipScript.hpp"
#include "base/hero/HeroStatItemScript.hpp"
#include "base/hero/HeroesListItemScript.hpp"
#include "base/hero/HeroesListPopupScript.hpp"
#include "base/hero/SelectEquipItemPopupScript.hpp"
#include "base/hero/StatInfoItemScript.hpp"
#include "base/hero/TalentAndEquipItemScript.hpp"
#include "base/hero/TrainHeroCellScript.hpp"
#include "base/hero/TrainHeroPopupScript.hpp"
#include "base/hero/TrainHeroSelectionItemScript.hpp"
#include "base/hero/TrainHeroSelectionPopupScript.hpp"
#include "engine/templates/ComponentRegistry.hpp"

// The compiler does not check a string against its class: after a rename the old text would still
// build, and lookups by the new name would miss. A new hero component needs its own line here and
// its header above.
void HeroComponentTypes::Register() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Hero::HeroesListPopupScript>("Hero::HeroesListPopupScript");
    ComponentRegistry::Register<Hero::HeroesListItemScript>("Hero::HeroesListItemScript");
    // One of the global classes, hence no prefix. Hero::HeroInfoStatItemScript and
    // StatInfoItemScript below are separate types with similar names.
    ComponentRegistry::Register<HeroStatItemScript>("HeroStatItemScript");
    ComponentRegistry::Register<Hero::HeroInfoPopupScript>("Hero::HeroInfoPopupScript");
    ComponentRegistry::Register<Hero::HeroInfoPopupHeroGroupScript>("Hero::HeroInfoPopupHeroGroupScript");
    ComponentRegistry::Register<Hero::HeroInfoStatItemScript>("Hero::HeroInfoStatItemScript");
    // No include above bears this class's name; its declaration comes in through one of the other
    // headers, so take care when removing any.
    ComponentRegistry::Register<Hero::HeroInfoStatItemAnimatedScript>("Hero::HeroInfoStatItemAnimatedScript");
    ComponentRegistry::Register<Hero::HeroInfoTalentsAndEquipScript>("Hero::HeroInfoTalentsAndEquipScript");
    ComponentRegistry::Register<Hero::TalentAndEquipItemScript>("Hero::TalentAndEquipItemScript");
    ComponentRegistry::Register<StatInfoItemScript>("StatInfoItemScript");
    ComponentRegistry::Register<HeroEquipmentAnimController>("HeroEquipmentAnimController");
    ComponentRegistry::Register<Hero::SelectEquipItemPopupScript>("Hero::SelectEquipItemPopupScript");
    ComponentRegistry::Register<Hero::TrainHeroPopupScript>("Hero::TrainHeroPopupScript");
    ComponentRegistry::Register<Hero::TrainHeroCellScript>("Hero::TrainHeroCellScript");
    ComponentRegistry::Register<Hero::TrainHeroSelectionPopupScript>("Hero::TrainHeroSelectionPopupScript");
    ComponentRegistry::Register<Hero::TrainHeroSelectionItemScript>("Hero::TrainHeroSelectionItemScript");
}
