#pragma once
// Steers the live particles of a particle system toward a target object, at most speedModifier world
// units per second. The particles are read into one scratch array that every instance shares (only one
// steps at a time on the main thread), so steering allocates nothing.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/world2d/ParticleSystem.hpp"

namespace engine {
template <class T>
class FieldList;
}

class ParticleToTarget : public engine::Component {
public:
    static constexpr int SCRATCH_SIZE = 1000;

    engine::Ref<engine::SceneObject> Target;
    engine::Ref<engine::ParticleSystem> system;
    float speedModifier = 1.0f;
    int count = 0;

    void Start() override;
    void Update() override;

    std::string TypeName() const override { return "ParticleToTarget"; }
    static void DescribeFields(engine::FieldList<ParticleToTarget>& f);
};
