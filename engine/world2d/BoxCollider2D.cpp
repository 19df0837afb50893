/*
 * Describes a box by its size alone, centred on the local origin. Collider2D adds the offset to
 * the corners and takes it off a tested point, so neither shape override applies it.
 */
#include "engine/world2d/BoxCollider2D.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/world2d/SpriteRenderer.hpp"

#include <cmath>

namespace engine {

bool BoxCollider2D::SetSize(Vec2 size) {
    // isfinite is needed beside the sign test because NaN < 0 is false. Zero is accepted.
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x < 0 || size.y < 0) {
        Log::Error(fmt::format("Box collider size refused on '{}': ({}, {})",
                               gameObject() ? gameObject()->name() : std::string("?"), size.x, size.y));
        return false;
    }
    size_ = size;
    return true;
}

bool BoxCollider2D::FitTo(const SpriteRenderer& renderer) {
    const Rect local = renderer.localBounds();
    if (!renderer.sprite() || local.width <= 0 || local.height <= 0) {
        return false;
    }
    // The bounds start at a corner, so the centre lies half a size further: x 2 with width 4 gives
    // an offset of 4.
    SetOffset({local.x + local.width / 2, local.y + local.height / 2});
    return SetSize({local.width, local.height});
}

void BoxCollider2D::LocalPolygon(std::vector<Vec2>& out) const {
    out.clear();
    const Vec2 h = size_ / 2.0f;
    out.push_back({-h.x, -h.y});
    out.push_back({h.x, -h.y});
    out.push_back({h.x, h.y});
    out.push_back({-h.x, h.y});
}

bool BoxCollider2D::LocalContains(Vec2 local) const {
    // The edges count as inside: a 2 by 2 box contains (1, 1).
    return std::fabs(local.x) <= size_.x / 2 && std::fabs(local.y) <= size_.y / 2;
}

void BoxCollider2D::DescribeFields(FieldList<BoxCollider2D>& f) {
    f.Inherit<Collider2D>();
    f.Custom("size", [](BoxCollider2D& c, const boost::json::value& value, FieldContext&) {
        // a bad size leaves the collider at its default (logged), the rest of the template still builds
        Vec2 size;
        fields::ReadVec2(value, size);
        c.SetSize(size);
    });
}

}  // namespace engine
