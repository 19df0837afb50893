/*
 * Pairs four component classes with strings that match what their own TypeName() returns, then
 * hands over to RegisterMoveBase, whose body sits apart because of the namespace clash noted in
 * the header.
 */
#include "world/world/WorldMapComponentTypes.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "world/world/WorldFlagAnimationScript.hpp"
#include "world/world/WorldProvinceInfoPopupScript.hpp"
#include "world/world/WorldProvinceScript.hpp"
#include "world/world/WorldSceneScript.hpp"

void WorldMapComponentTypes::Register() {
    engine::ComponentRegistry::Register<World::WorldSceneScript>("World::WorldSceneScript");
    engine::ComponentRegistry::Register<World::WorldProvinceScript>("World::WorldProvinceScript");
    engine::ComponentRegistry::Register<World::WorldFlagAnimationScript>("World::WorldFlagAnimationScript");
    engine::ComponentRegistry::Register<World::WorldProvinceInfoPopupScript>(
        "World::WorldProvinceInfoPopupScript");
    RegisterMoveBase();
}
