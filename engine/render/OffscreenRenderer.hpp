#pragma once
// A software renderer into an RGBA buffer: needs no display and no GPU (headless runs, screenshots, tests).
#include "engine/render/Renderer.hpp"

#include <vector>

namespace engine {

class OffscreenRenderer final : public Renderer {
public:
    OffscreenRenderer(int width, int height);

    int width() const override { return lastFrame_.width(); }
    int height() const override { return lastFrame_.height(); }
    void Resize(int width, int height) override;

    void BeginFrame(Color clear) override;
    void SetClipRect(std::optional<Rect> clip) override;
    void DrawQuad(const Texture* texture, Rect dst, Rect uv, Color tint) override;
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const uint16_t> indices) override;
    void EndFrame() override;
    std::shared_ptr<Texture> Capture() override;

    // The last finished frame (rows from the top); Capture() copies it.
    const Texture& lastFrame() const { return lastFrame_; }

private:
    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // top-left origin, exclusive ends
    };
    void DrawTriangle(const Texture* texture, const Vertex& a, const Vertex& b, const Vertex& c);

    Texture target_;     // being drawn
    Texture lastFrame_;  // finished
    PixelBox clip_;
    std::vector<int> columns_;  // scratch: texel offsets per screen column
};

}  // namespace engine
