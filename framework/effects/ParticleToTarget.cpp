/*
 * Each frame the live particles are copied out of the system, moved in world space toward the
 * target's position, and written back in the space the system simulates in. Start takes a missing
 * system from the same object and disables the component if there is none.
 */
#include "framework/effects/ParticleToTarget.hpp"

#include "engine/runtime/Time.hpp"
#include "engine/templates/FieldList.hpp"

#include <array>

namespace {

std::array<engine::Particle, ParticleToTarget::SCRATCH_SIZE>& Scratch() {
    static std::array<engine::Particle, ParticleToTarget::SCRATCH_SIZE> scratch;
    return scratch;
}

}  // namespace

void ParticleToTarget::DescribeFields(engine::FieldList<ParticleToTarget>& f) {
    f.Field("Target", &ParticleToTarget::Target)
        .Field("system", &ParticleToTarget::system)
        .Field("speedModifier", &ParticleToTarget::speedModifier);
}

void ParticleToTarget::Start() {
    if (!system) {
        system = gameObject()->GetComponent<engine::ParticleSystem>();
    }
    if (auto* s = system.Get()) {
        s->Play();
    } else {
        SetEnabled(false);
    }
}

void ParticleToTarget::Update() {
    auto* s = system.Get();
    auto* target = Target.Get();
    if (!s || !target || s->particleCount() == 0) {
        count = 0;
        return;
    }
    auto& scratch = Scratch();
    count = s->GetParticles(scratch);
    const bool local = s->main().simulationSpace() == engine::ParticleSystem::SimulationSpace::LOCAL;
    const engine::Affine2D toWorld = local ? s->LocalToWorld() : engine::Affine2D{};
    engine::Affine2D toLocal;
    // A transform without an inverse, such as one with zero scale, skips the write, so the
    // particles stay as the system has them.
    if (!toWorld.Invert(toLocal)) {
        return;
    }
    const engine::Vec2 goal = target->transform().position().xy();
    const float step = engine::Time::deltaTime() * speedModifier;
    for (int i = 0; i < count; ++i) {
        engine::Particle& p = scratch[size_t(i)];
        const engine::Vec2 world = toWorld.Apply(p.position);
        const engine::Vec2 d = goal - world;
        const float distance = d.Length();
        // With a step of 0.1, a particle 0.4 away covers a quarter of the way, while one 0.05 away
        // lands on the goal instead of overshooting. The zero test keeps the division valid when
        // the step is negative.
        const engine::Vec2 moved =
            distance <= step || distance <= 0.0f ? goal : world + d * (step / distance);
        p.position = toLocal.Apply(moved);
    }
    s->SetParticles(scratch, count);
}
