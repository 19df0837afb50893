/*
 * Connects a UI particle renderer to the steering component and to the two rectangles that mark
 * where particles begin and end. Start checks the references and prepares the emission, and after
 * that Emit passes bursts to the particle system. The position setters and the particle count do
 * not depend on that check and work before Start too.
 */
#include "framework/effects/ParticlesToTargetController.hpp"

#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/world2d/ParticleSystem.hpp"

void ParticlesToTargetController::DescribeFields(engine::FieldList<ParticlesToTargetController>& f) {
    f.Field("particles", &ParticlesToTargetController::particles)
        .Field("particlesTargetScript", &ParticlesToTargetController::particlesTargetScript)
        .Field("emitterRT", &ParticlesToTargetController::emitterRT)
        .Field("targetRT", &ParticlesToTargetController::targetRT)
        .Field("stopEmitFromAwake", &ParticlesToTargetController::stopEmitFromAwake);
}

// Looked up on every call instead of being stored, so a renderer that is gone gives null, which
// the callers test for.
engine::ParticleSystem* ParticlesToTargetController::System() const {
    auto* renderer = particles.Get();
    return renderer != nullptr ? renderer->particleSystem() : nullptr;
}

void ParticlesToTargetController::Start() {
    auto* system = System();
    if (system == nullptr || particlesTargetScript.Get() == nullptr) {
        engine::Log::Error("Can`t init modules!");
        return;
    }
    // Set only when both the system and the steering script were found; without it Emit does
    // nothing.
    ready_ = true;
    system->emission().SetEnabled(!stopEmitFromAwake);
    if (stopEmitFromAwake) {
        // particles come only from Emit
        system->emission().SetRateOverTime(0.0f);
    }
}

// A burst asked for before Start has succeeded is dropped, not kept for later.
void ParticlesToTargetController::Emit(int particlesAmount) {
    if (auto* system = ready_ ? System() : nullptr) {
        system->Emit(particlesAmount);
    }
}

int ParticlesToTargetController::GetActiveParticlesCount() const {
    const auto* system = System();
    return system != nullptr ? system->particleCount() : 0;
}

void ParticlesToTargetController::SetPositions(engine::Vec2 anchoredEmitterPosition,
                                               engine::Vec2 anchoredTargetPosition) {
    SetEmitterPosition(anchoredEmitterPosition);
    SetTargetPosition(anchoredTargetPosition);
}

void ParticlesToTargetController::SetEmitterPosition(engine::Vec2 anchoredEmitterPosition) {
    // An unset rectangle is skipped, so SetPositions can still move the other one.
    if (auto* rect = emitterRT.Get()) {
        rect->SetAnchoredPosition(anchoredEmitterPosition);
    }
}

void ParticlesToTargetController::SetTargetPosition(engine::Vec2 anchoredTargetPosition) {
    if (auto* rect = targetRT.Get()) {
        rect->SetAnchoredPosition(anchoredTargetPosition);
    }
}

void ParticlesToTargetController::SetEmitterLocalPosition(engine::Vec3 localPosition) {
    if (auto* rect = emitterRT.Get()) {
        rect->SetLocalPosition(localPosition);
    }
}
