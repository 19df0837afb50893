#pragma once
// What every drawing backend offers: textured, tinted quads and triangles in screen pixels, with an
// optional clip rectangle. Screen coordinates have their origin at the bottom left, y up.
#include "engine/render/Texture.hpp"
#include "engine/runtime/Math.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace engine {

struct Vertex {
    Vec2 position;  // screen pixels, origin bottom-left
    Vec2 uv;        // 0..1 over the texture, v from the top row
    Color color;    // multiplies the texel
};

struct DrawStats {
    int drawCalls = 0;
    int triangles = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    // Window backends follow the window's size; the others change size only when told.
    virtual void Resize(int width, int height) = 0;

    virtual void BeginFrame(Color clear) = 0;
    // No clip: the whole target. The rectangle is in screen pixels.
    virtual void SetClipRect(std::optional<Rect> clip) = 0;
    // An axis-aligned quad: dst in screen pixels, uv over the texture (a negative width or height
    // flips). No texture draws the tint as a solid colour.
    virtual void DrawQuad(const Texture* texture, Rect dst, Rect uv, Color tint) = 0;
    // Triangles given by indices into vertices (three per triangle).
    virtual void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const uint16_t> indices) = 0;
    virtual void EndFrame() = 0;

    // The last finished frame, rows from the top (what a PNG holds); empty when the backend keeps no pixels.
    virtual std::shared_ptr<Texture> Capture() = 0;
    // Backends that must read pixels back from the GPU do so only while this is on (screenshots).
    virtual void SetCaptureEnabled(bool) {}

    const DrawStats& stats() const { return stats_; }

protected:
    DrawStats stats_;
};

}  // namespace engine
