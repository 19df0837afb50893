/*
 * Ties two names to their C++ component types in the engine's registry, so that templates can
 * refer to the types by name.
 */
#include "framework/tutorial/TutorialComponentTypes.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "framework/tutorial/TutorialComponent.hpp"
#include "framework/tutorial/TutorialManager.hpp"

void TutorialComponentTypes::Register() {
    engine::ComponentRegistry::Register<Tutorial::TutorialComponent>("Tutorial::TutorialComponent");
    engine::ComponentRegistry::Register<Tutorial::TutorialManager>("Tutorial::TutorialManager");
}
