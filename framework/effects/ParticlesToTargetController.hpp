/*
 * Callers place the two rectangles, then call Emit once Start has run, and can poll the active
 * count to see when the burst is over. The component holds references to objects that live
 * elsewhere in the scene, and its getters may return null.
 */
#pragma once
// A UI particle emitter whose particles fly to a target rectangle: the screens place the emitter and the
// target by anchored position and emit; the steering is ParticleToTarget's.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIParticleRenderer.hpp"
#include "framework/effects/ParticleToTarget.hpp"

#include <string>

namespace engine {
template <class T>
class FieldList;
}

class ParticlesToTargetController : public engine::Component {
public:
    engine::Ref<engine::ui::UIParticleRenderer> particles;
    engine::Ref<ParticleToTarget> particlesTargetScript;
    engine::Ref<engine::ui::RectTransform> emitterRT;
    engine::Ref<engine::ui::RectTransform> targetRT;
    // When true, Start turns the emission off and sets its rate to 0; when false, the emission is
    // enabled and its own rate is left alone.
    bool stopEmitFromAwake = true;

    void Emit(int particlesAmount);
    int GetActiveParticlesCount() const;
    void SetPositions(engine::Vec2 anchoredEmitterPosition, engine::Vec2 anchoredTargetPosition);
    void SetEmitterPosition(engine::Vec2 anchoredEmitterPosition);
    void SetTargetPosition(engine::Vec2 anchoredTargetPosition);
    void SetEmitterLocalPosition(engine::Vec3 localPosition);
    engine::ui::RectTransform* GetEmitterRT() const { return emitterRT.Get(); }
    engine::ui::RectTransform* GetTargetRT() const { return targetRT.Get(); }

    void Start() override;

    std::string TypeName() const override { return "ParticlesToTargetController"; }
    static void DescribeFields(engine::FieldList<ParticlesToTargetController>& f);

private:
    engine::ParticleSystem* System() const;
    // Becomes true in Start and is not reset, so Emit still checks the system itself each time.
    bool ready_ = false;
};
