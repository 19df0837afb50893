/*
 * Holds the geometry shared by the colliders. A subclass supplies local corners through
 * LocalPolygon; WorldPolygon adds the offset and transforms them, and bounds() and Overlaps() work
 * on the result. OverlapPoint goes the other way and brings the point into local space. Physics2D
 * knows a collider only between OnEnable and OnDisable.
 */
#include "engine/world2d/Collider2D.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/world2d/Physics2D.hpp"
#include "engine/world2d/Rigidbody2D.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Positive when b lies to the left of the line from o to a, negative to the right, zero when all
// three are in line: (0,0), (1,0), (0,1) give 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// This only checks the box around the segment, so callers first make sure with Cross that p is on
// the line.
bool OnSegment(Vec2 a, Vec2 b, Vec2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool SegmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = Cross(c, d, a);
    const float d2 = Cross(c, d, b);
    const float d3 = Cross(a, b, c);
    const float d4 = Cross(a, b, d);
    // A true crossing: the ends of each segment lie strictly on opposite sides of the other.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
        return true;
    }
    // A zero puts an end on the other segment's line, and it touches only if it is also within
    // that segment. This catches shared corners and overlapping segments in one line.
    return (d1 == 0 && OnSegment(c, d, a)) || (d2 == 0 && OnSegment(c, d, b)) ||
           (d3 == 0 && OnSegment(a, b, c)) || (d4 == 0 && OnSegment(a, b, d));
}

// Even-odd rule; a point on an edge counts as inside.
bool PolygonContains(const std::vector<Vec2>& poly, Vec2 p) {
    bool inside = false;
    const size_t n = poly.size();
    // j trails i and starts at the last corner, so the closing edge is included. With no corners n
    // - 1 wraps around, but the loop never runs.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = poly[i];
        const Vec2 b = poly[j];
        if (Cross(a, b, p) == 0 && OnSegment(a, b, p)) {
            return true;
        }
        // Counts the edges crossed by a ray going right from p. The first test is true only when
        // a.y and b.y differ, which keeps the division from hitting zero, and it counts a corner
        // shared by a rising pair of edges once.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

Rect BoundsOf(const std::vector<Vec2>& poly) {
    if (poly.empty()) {
        return {};
    }
    Vec2 lo = poly[0];
    Vec2 hi = poly[0];
    for (const Vec2& p : poly) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectsTouch(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

}  // namespace

void Collider2D::SetOffset(Vec2 offset) {
    if (!Finite(offset)) {
        Log::Error(fmt::format("Collider offset refused on '{}': not a finite point",
                               gameObject() ? gameObject()->name() : std::string("?")));
        return;
    }
    offset_ = offset;
}

void Collider2D::WorldPolygon(std::vector<Vec2>& out) const {
    // Callers pass buffers that still hold an earlier shape, so an override has to clear out
    // itself, as BoxCollider2D does.
    LocalPolygon(out);
    const SceneObject* object = gameObject();
    for (Vec2& p : out) {
        const Vec2 local = p + offset_;
        p = object ? object->transform().TransformPoint({local.x, local.y, 0}).xy() : local;
    }
}

Rect Collider2D::bounds() const {
    static thread_local std::vector<Vec2> poly;
    WorldPolygon(poly);
    return BoundsOf(poly);
}

bool Collider2D::OverlapPoint(Vec2 world) const {
    // One point into local space costs less than the shape into world space.
    const SceneObject* object = gameObject();
    const Vec2 local = object ? object->transform().InverseTransformPoint({world.x, world.y, 0}).xy() : world;
    // The offset is a local value, so it comes off after the inverse transform, mirroring
    // WorldPolygon, which adds it before transforming.
    return LocalContains(local - offset_);
}

bool Collider2D::LocalContains(Vec2 local) const {
    static thread_local std::vector<Vec2> poly;
    LocalPolygon(poly);
    return poly.size() >= 3 && PolygonContains(poly, local);
}

bool Collider2D::Overlaps(const Collider2D& other) const {
    // Both outlines are needed at once, hence two buffers; being thread_local, they keep their
    // capacity between calls.
    static thread_local std::vector<Vec2> a;
    static thread_local std::vector<Vec2> b;
    WorldPolygon(a);
    other.WorldPolygon(b);
    if (a.size() < 3 || b.size() < 3 || !RectsTouch(BoundsOf(a), BoundsOf(b))) {
        return false;
    }
    for (size_t i = 0, j = a.size() - 1; i < a.size(); j = i++) {
        for (size_t k = 0, l = b.size() - 1; k < b.size(); l = k++) {
            if (SegmentsIntersect(a[j], a[i], b[l], b[k])) {
                return true;
            }
        }
    }
    // No edges cross: either one lies inside the other or they are apart.
    return PolygonContains(b, a[0]) || PolygonContains(a, b[0]);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    const SceneObject* object = gameObject();
    return object ? object->GetComponentInParent<Rigidbody2D>() : nullptr;
}

void Collider2D::OnEnable() {
    Physics2D::Register(this);
}

void Collider2D::OnDisable() {
    Physics2D::Unregister(this);
}

void Collider2D::DescribeFields(FieldList<Collider2D>& f) {
    f.Field("isTrigger", &Collider2D::SetIsTrigger).Field("offset", &Collider2D::SetOffset);
}

}  // namespace engine
