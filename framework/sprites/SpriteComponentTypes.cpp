/*
 * Binds four sprite component classes to string keys in the engine's component registry. Each key
 * is spelled exactly like its class, but templates match the string, so renaming a class must
 * leave its key unchanged.
 */
#include "framework/sprites/SpriteComponentTypes.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/sprites/SpriteAnimationComponent.hpp"
#include "framework/sprites/SpriteRendererAnimationComponent.hpp"
#include "framework/sprites/SpriteRendererComponentScript.hpp"

void SpriteComponentTypes::Register() {
    engine::ComponentRegistry::Register<ComponentSpriteScript>("ComponentSpriteScript");
    engine::ComponentRegistry::Register<SpriteRendererComponentScript>("SpriteRendererComponentScript");
    engine::ComponentRegistry::Register<SpriteAnimationComponent>("SpriteAnimationComponent");
    engine::ComponentRegistry::Register<SpriteRendererAnimationComponent>("SpriteRendererAnimationComponent");
}
