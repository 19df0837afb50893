/*
 * Turns rectangles and meshes given in local space into renderer calls in screen pixels. Both draw
 * methods map positions through the context's matrix and multiply its opacity into the colour's
 * alpha. Rectangles are dropped early when invisible or wholly outside the target; an axis-aligned
 * one goes out as a quad, a rotated or sheared one as two triangles. Meshes are sent without such
 * a test.
 */
#include "engine/render/DrawContext.hpp"

#include <algorithm>

namespace engine {

namespace {

bool OffTarget(const Renderer& r, Rect b) {
    return b.x > float(r.width()) || b.y > float(r.height()) || b.x + b.width < 0 || b.y + b.height < 0;
}

}  // namespace

// Rotation or a negative scale can put the extremes at any corner, so all four are mapped before
// taking the minimum and maximum.
Rect DrawContext::BoundsOf(const Affine2D& m, Rect local) {
    const Vec2 p[4] = {m.Apply({local.x, local.y}), m.Apply({local.x + local.width, local.y}),
                       m.Apply({local.x + local.width, local.y + local.height}),
                       m.Apply({local.x, local.y + local.height})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const auto& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void DrawContext::DrawRect(const Texture* texture, Rect local, Rect uv, Color color) const {
    color.a *= alpha_;
    if (color.a <= 0.0f || local.width == 0.0f || local.height == 0.0f) {
        return;
    }
    if (matrix_.AxisAligned()) {
        const Vec2 p0 = matrix_.Apply({local.x, local.y});
        const Vec2 p1 = matrix_.Apply({local.x + local.width, local.y + local.height});
        // The size keeps its sign: local x 0..10 under scale -2 and offset 50 gives x 50, width
        // -20. The off-target test needs a positive size, so it gets x 30, width 20 instead.
        const Rect dst{p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
        if (OffTarget(renderer_, {std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(dst.width),
                                  std::fabs(dst.height)})) {
            return;
        }
        renderer_.DrawQuad(texture, dst, uv, color);
        return;
    }
    if (OffTarget(renderer_, ScreenBounds(local))) {
        return;
    }
    // uv's y runs down the texture while local y runs up.
    const Vertex v[4] = {
        {matrix_.Apply({local.x, local.y}), {uv.x, uv.y + uv.height}, color},
        {matrix_.Apply({local.x, local.y + local.height}), {uv.x, uv.y}, color},
        {matrix_.Apply({local.x + local.width, local.y + local.height}), {uv.x + uv.width, uv.y}, color},
        {matrix_.Apply({local.x + local.width, local.y}), {uv.x + uv.width, uv.y + uv.height}, color},
    };
    // The corners go round the rectangle, so the two triangles share the diagonal from 0 to 2.
    static constexpr uint16_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    renderer_.DrawTriangles(texture, v, kQuad);
}

void DrawContext::DrawMesh(const Texture* texture, std::span<const Vertex> local,
                           std::span<const uint16_t> indices) const {
    // Kept between calls so its capacity is reused, one per thread; assign replaces the previous
    // mesh.
    static thread_local std::vector<Vertex> scratch;
    scratch.assign(local.begin(), local.end());
    for (auto& v : scratch) {
        v.position = matrix_.Apply(v.position);
        v.color.a *= alpha_;
    }
    renderer_.DrawTriangles(texture, scratch, indices);
}

}  // namespace engine
