/*
 * Records draw calls as a list of commands that can be read back. A quad or a non-empty triangle
 * batch adds to the stats and appends a command with the clip in force at that moment. BeginFrame
 * resets stats, commands and clip, so a frame's record stays readable after EndFrame until the
 * next frame begins.
 */
#pragma once
// Draws nothing; keeps the size and counts what it was asked to draw (tests).
#include "engine/render/Renderer.hpp"

#include <vector>

namespace engine {

class NullRenderer final : public Renderer {
public:
    struct Command {
        // A plain pointer that does not keep the texture alive.
        const Texture* texture = nullptr;
        Rect dst;
        Color tint;
        std::optional<Rect> clip;
        int triangles = 0;
    };

    NullRenderer(int width, int height) : width_(width), height_(height) {}

    int width() const override { return width_; }
    int height() const override { return height_; }
    void Resize(int width, int height) override {
        width_ = width;
        height_ = height;
    }

    void BeginFrame(Color) override {
        stats_ = {};
        commands_.clear();
        clip_.reset();
    }
    void SetClipRect(std::optional<Rect> clip) override { clip_ = clip; }
    // The uv rectangle is not recorded, so a command can't show which part of a texture was asked
    // for.
    void DrawQuad(const Texture* texture, Rect dst, Rect, Color tint) override {
        ++stats_.drawCalls;
        stats_.triangles += 2;
        commands_.push_back({texture, dst, tint, clip_, 2});
    }
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const uint16_t> indices) override;
    void EndFrame() override {}
    std::shared_ptr<Texture> Capture() override { return std::make_shared<Texture>(); }

    // What the last frame drew, in order.
    const std::vector<Command>& commands() const { return commands_; }

private:
    int width_;
    int height_;
    std::optional<Rect> clip_;
    std::vector<Command> commands_;
};

}  // namespace engine
