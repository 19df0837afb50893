#pragma once
// Something a particle can enter: a particle system's trigger module asks it about each live particle's
// world position. Trigger colliders implement it.
#include "engine/runtime/Math.hpp"

namespace engine {

class ParticleTriggerArea {
public:
    virtual ~ParticleTriggerArea() = default;
    virtual bool OverlapPoint(Vec2 world) const = 0;
};

}  // namespace engine
