/*
 * Binds six effect classes to the name strings under which the component registry knows them. The
 * strings for CGAScript and UI::ButtonShineScript equal what their TypeName returns, so a rename
 * has to keep both in step.
 */
#include "framework/effects/EffectComponentTypes.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "framework/effects/ButtonShineScript.hpp"
#include "framework/effects/CGAScript.hpp"
#include "framework/effects/GrayScaleScript.hpp"
#include "framework/effects/ParticleToTarget.hpp"
#include "framework/effects/ParticlesToTargetController.hpp"
#include "framework/effects/StarShineAnimScript.hpp"

void EffectComponentTypes::Register() {
    engine::ComponentRegistry::Register<CGAScript>("CGAScript");
    engine::ComponentRegistry::Register<GrayScaleScript>("GrayScaleScript");
    engine::ComponentRegistry::Register<ParticleToTarget>("ParticleToTarget");
    engine::ComponentRegistry::Register<ParticlesToTargetController>("ParticlesToTargetController");
    // These two classes live in namespace UI, and their registered names carry that prefix.
    engine::ComponentRegistry::Register<UI::ButtonShineScript>("UI::ButtonShineScript");
    engine::ComponentRegistry::Register<UI::StarShineAnimScript>("UI::StarShineAnimScript");
}
