/*
 * Tests a world point against the box by carrying the point into the object's local space, so the
 * object's rotation and scale need no separate handling.
 */
#include "engine/world2d/TriggerBox2D.hpp"

#include "engine/templates/FieldList.hpp"
#include "engine/ui/CanvasSystem.hpp"

#include <cmath>

namespace engine {

bool TriggerBox2D::OverlapPoint(Vec2 world) const {
    Affine2D toLocal;
    // A transform that cannot be inverted, such as one scaled to zero, contains no point.
    if (!ui::CanvasSystem::WorldMatrixOf(gameObject()).Invert(toLocal)) {
        return false;
    }
    const Vec2 p = toLocal.Apply(world) - offset;
    return std::fabs(p.x) <= size.x * 0.5f && std::fabs(p.y) <= size.y * 0.5f;
}

void TriggerBox2D::DescribeFields(FieldList<TriggerBox2D>& f) {
    f.Field("size", &TriggerBox2D::size).Field("offset", &TriggerBox2D::offset);
}

}  // namespace engine
