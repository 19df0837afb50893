#pragma once
// A software renderer into an RGBA buffer: needs no display and no GPU (headless runs, screenshots, tests).
//
// A frame's draw calls are recorded and rasterized at EndFrame, premultiplied: textures get a premultiplied
// copy once per version, and quads keep a copy at the size they are drawn (tint included), so a drawn quad
// is one blend of whole rows. A frame whose calls and textures equal the last drawn frame's is not
// rasterized again: the last frame already holds its pixels; when only some calls differ, only the
// rectangles they cover (before and after) are drawn again.
#include "engine/render/PixelRows.hpp"
#include "engine/render/Renderer.hpp"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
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

    // The last finished frame (rows from the top, straight alpha); Capture() copies it.
    const Texture& lastFrame() const { return lastFrame_; }
    // Frames whose pixels were computed (the others repeated the frame before), and of those the ones
    // drawn again only where they changed.
    uint64_t rasterizedFrames() const { return rasterized_; }
    uint64_t partlyRedrawnFrames() const { return partly_; }
    // Bytes held by the copies of textures at their drawn size.
    size_t sizedCacheBytes() const { return sizedBytes_; }

private:
    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // top-left origin, exclusive ends
        bool operator==(const PixelBox&) const = default;
    };
    // A texture's pixels premultiplied, kept alive by the commands that draw it.
    struct Premultiplied {
        int width = 0, height = 0;
        std::vector<uint8_t> pixels;
        pixels::RowRuns runs;
    };
    enum class Op : uint8_t { QUAD, TRIANGLES };
    struct Command {
        Op op = Op::QUAD;
        PixelBox clip;  // the clip rectangle in force
        const Texture* texture = nullptr;  // identity only: the pixels are in image
        uint64_t version = 0;
        std::shared_ptr<const Premultiplied> image;
        Rect dst;
        Rect uv;
        Color tint;
        uint32_t firstIndex = 0, indexCount = 0;  // TRIANGLES: ranges in indices_ and vertices_
        uint32_t firstVertex = 0, vertexCount = 0;
        bool operator==(const Command& o) const;
    };
    // Where a quad samples its texture, independent of its whole-pixel position.
    struct SizedKey {
        uint64_t version = 0;
        Rect uv;
        float width = 0, height = 0, phaseX = 0, phaseY = 0;
        Color32 tint;
        bool operator==(const SizedKey&) const = default;
    };
    struct SizedKeyHash {
        size_t operator()(const SizedKey& k) const;
    };
    struct SizedCopy {
        bool identity = false;        // the texture itself is the copy (drawn one to one, untinted)
        std::vector<uint8_t> pixels;  // otherwise: premultiplied, tinted, cols x rows
        pixels::RowRuns runs;
        uint64_t lastUsed = 0;
    };

    // A call drawing `texture` under the clip in force.
    Command Begin(Op op, const Texture* texture);
    void Rasterize();
    // Where this frame differs from the drawn one, as a few boxes; false when it is better drawn whole.
    bool Damage(std::vector<PixelBox>& boxes) const;
    void Redraw(const std::vector<PixelBox>& boxes);
    // The calls, drawn inside `within`; useBounds: skip those whose bounds_ miss it.
    void RunCommands(const PixelBox& within, bool useBounds);
    PixelBox BoundsOf(const Command& c, const std::vector<Vertex>& vertices) const;
    void RasterQuad(const Command& c);
    void RasterTriangle(const Premultiplied* image, const Vertex& a, const Vertex& b, const Vertex& c);
    // The texture's premultiplied pixels (made once per version); nullptr for no or an empty texture.
    std::shared_ptr<const Premultiplied> PremultipliedOf(const Texture* texture);
    bool SameAsDrawn() const;
    void TrimSizedCache();

    Texture target_;     // being drawn
    Texture lastFrame_;  // finished
    PixelBox clip_;
    Color clear_;

    // This frame's calls, and those of the frame in lastFrame_.
    std::vector<Command> commands_, drawnCommands_;
    std::vector<Vertex> vertices_, drawnVertices_;
    std::vector<uint16_t> indices_, drawnIndices_;
    Color drawnClear_;
    bool haveDrawn_ = false;

    std::unordered_map<SizedKey, SizedCopy, SizedKeyHash> sized_;
    size_t sizedBytes_ = 0;
    uint64_t rasterized_ = 0;
    uint64_t partly_ = 0;
    std::vector<PixelBox> damage_;
    std::vector<PixelBox> bounds_;  // per call, while redrawing part of a frame

    // scratch
    std::vector<int> columns_;
    std::vector<int> rows_;
    std::vector<uint8_t> row_;
};

}  // namespace engine
