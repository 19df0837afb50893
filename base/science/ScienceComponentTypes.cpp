/*
 * Registers the science list, its tiles and the research window by name; for the list and the tile
 * the name is the same text that their TypeName returns.
 */
#include "base/science/ScienceComponentTypes.hpp"

#include "base/science/ScienceInfoPopupScript.hpp"
#include "base/science/ScienceItemScript.hpp"
#include "base/science/ScienceUpgradePopupScript.hpp"
#include "engine/templates/ComponentRegistry.hpp"

void ScienceComponentTypes::Register() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Science::ScienceInfoPopupScript>("Science::ScienceInfoPopupScript");
    ComponentRegistry::Register<Science::ScienceItemScript>("Science::ScienceItemScript");
    ComponentRegistry::Register<Science::ScienceUpgradePopupScript>("Science::ScienceUpgradePopupScript");
}
