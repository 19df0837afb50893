#pragma once
// Where a component draws: the renderer, the map from the component's local space to screen pixels and
// the opacity inherited from above (canvas groups).
#include "engine/render/Affine2D.hpp"
#include "engine/render/Renderer.hpp"

#include <span>
#include <vector>

namespace engine {

class DrawContext {
public:
    DrawContext(Renderer& renderer, const Affine2D& matrix, float alpha)
        : renderer_(renderer), matrix_(matrix), alpha_(alpha) {}

    Renderer& renderer() const { return renderer_; }
    const Affine2D& matrix() const { return matrix_; }
    float alpha() const { return alpha_; }

    // A rectangle in local space with uv over the texture (no texture: a solid colour).
    void DrawRect(const Texture* texture, Rect local, Rect uv, Color color) const;
    // Triangles in local space.
    void DrawMesh(const Texture* texture, std::span<const Vertex> local,
                  std::span<const uint16_t> indices) const;
    // The screen bounding box of a local rectangle.
    Rect ScreenBounds(Rect local) const { return BoundsOf(matrix_, local); }
    static Rect BoundsOf(const Affine2D& m, Rect local);

private:
    Renderer& renderer_;
    Affine2D matrix_;
    float alpha_;
};

}  // namespace engine
