/*
 * Registers six map component types, each under its own class name, and keeps no state itself. The
 * strings are the keys that templates look up, so they must stay as the templates spell them.
 */
#include "world/province/ProvinceComponentTypes.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "world/province/EnvironmentDestroyListener.hpp"
#include "world/province/ProvinceClickable.hpp"
#include "world/province/ProvinceObjectScript.hpp"
#include "world/province/ProvinceSceneScript.hpp"
#include "world/world/Line.hpp"
#include "world/world/PathComponent.hpp"

// Call this before loading a template that uses these names.
void ProvinceComponentTypes::Register() {
    engine::ComponentRegistry::Register<ProvinceSceneScript>("ProvinceSceneScript");
    engine::ComponentRegistry::Register<ProvinceObjectScript>("ProvinceObjectScript");
    engine::ComponentRegistry::Register<ProvinceClickable>("ProvinceClickable");
    engine::ComponentRegistry::Register<EnvironmentDestroyListener>("EnvironmentDestroyListener");
    // decorations that the maps' scenes may carry
    engine::ComponentRegistry::Register<PathComponent>("PathComponent");
    engine::ComponentRegistry::Register<Line>("Line");
}
