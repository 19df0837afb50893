/*
 * Checks and stores the points of a polygon collider. Both direct callers and the template reader
 * go through SetPoints, so the stored list is either empty or has 3 to kMaxPoints finite points,
 * which LocalPolygon copies out.
 */
#include "engine/world2d/PolygonCollider2D.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"

#include <cmath>

namespace engine {

bool PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    const std::string name = gameObject() ? gameObject()->name() : std::string("?");
    if (points.size() < 3 || points.size() > kMaxPoints) {
        Log::Error(fmt::format("Polygon collider refused on '{}': {} points (3 to {} allowed)", name,
                               points.size(), kMaxPoints));
        return false;
    }
    for (const Vec2& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            Log::Error(fmt::format("Polygon collider refused on '{}': a point is not finite", name));
            return false;
        }
    }
    points_ = std::move(points);
    return true;
}

void PolygonCollider2D::LocalPolygon(std::vector<Vec2>& out) const {
    out.assign(points_.begin(), points_.end());
}

void PolygonCollider2D::DescribeFields(FieldList<PolygonCollider2D>& f) {
    f.Inherit<Collider2D>();
    f.Custom("points", [](PolygonCollider2D& c, const boost::json::value& value, FieldContext&) {
        // a bad shape leaves the collider empty (logged), the rest of the template still builds
        std::vector<Vec2> points;
        if (!value.is_array()) {
            // An empty list fails the size check, so this stores nothing and is there to log the
            // bad value.
            c.SetPoints({});
            return;
        }
        for (const auto& item : value.get_array()) {
            // Tested before the push, so reading stops at 1025 points: one more than allowed,
            // which is enough for SetPoints to refuse the list.
            if (points.size() > kMaxPoints) {
                break;  // SetPoints refuses it; no need to read the rest
            }
            Vec2 p;
            fields::ReadVec2(item, p);
            points.push_back(p);
        }
        c.SetPoints(std::move(points));
    });
}

}  // namespace engine
