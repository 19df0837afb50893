#pragma once
// A polygon of points in local units (a simple polygon, convex or not, closed implicitly).
#include "engine/world2d/Collider2D.hpp"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    // The most points a polygon may have: shapes come from bundles.
    static constexpr size_t kMaxPoints = 1024;

    const std::vector<Vec2>& points() const { return points_; }
    // Fewer than three points, too many, or a non-finite coordinate: refused with a log line, the old
    // points stay.
    bool SetPoints(std::vector<Vec2> points);

    static void DescribeFields(FieldList<PolygonCollider2D>& f);

protected:
    void LocalPolygon(std::vector<Vec2>& out) const override;

private:
    std::vector<Vec2> points_;
};

}  // namespace engine
