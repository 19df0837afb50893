/*
 * Records a batch of triangles as one command with the bounding box of its vertices, so a test
 * sees one entry per call that has something to draw.
 */
#include "engine/render/NullRenderer.hpp"

#include <algorithm>

namespace engine {

void NullRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                 std::span<const uint16_t> indices) {
    if (vertices.empty() || indices.size() < 3) {
        return;
    }
    // The bounds stand for the shape; enough for tests that check where something was drawn.
    float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY;
    for (const auto& v : vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    // Leftover indices are dropped: 7 indices count as 2 triangles.
    const int triangles = int(indices.size() / 3);
    ++stats_.drawCalls;
    stats_.triangles += triangles;
    // The first vertex's colour stands for the whole batch.
    commands_.push_back(
        {texture, {minX, minY, maxX - minX, maxY - minY}, vertices[0].color, clip_, triangles});
}

}  // namespace engine
