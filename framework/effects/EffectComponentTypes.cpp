#include "framework/effects/EffectComponentTypes.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "framework/effects/ParticleToTarget.hpp"

void EffectComponentTypes::Register() {
    engine::ComponentRegistry::Register<ParticleToTarget>("ParticleToTarget");
}
