#pragma once
// A real window through SDL2's renderer. Only for runs with a display; Create() reports failure
// instead of throwing so the client can fall back to the offscreen backend.
#include "engine/render/Renderer.hpp"

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlWindowRenderer final : public Renderer {
public:
    // nullptr (logged) when there is no display or the window cannot be made.
    static std::unique_ptr<SdlWindowRenderer> Create(const std::string& title, int width, int height);
    ~SdlWindowRenderer() override;

    int width() const override { return width_; }
    int height() const override { return height_; }
    void Resize(int width, int height) override;

    void BeginFrame(Color clear) override;
    void SetClipRect(std::optional<Rect> clip) override;
    void DrawQuad(const Texture* texture, Rect dst, Rect uv, Color tint) override;
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const uint16_t> indices) override;
    void EndFrame() override;
    std::shared_ptr<Texture> Capture() override;
    void SetCaptureEnabled(bool enabled) override { captureEnabled_ = enabled; }

    SDL_Window* window() const { return window_; }
    // Called by the input pump when the window's drawable size changes.
    void OnWindowResized();

private:
    SdlWindowRenderer() = default;
    SDL_Texture* Upload(const Texture* texture);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Texture> white_;
    std::shared_ptr<Texture> lastFrame_;
    bool captureEnabled_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int width_ = 0;
    int height_ = 0;
    std::vector<float> xy_;
    std::vector<float> uv_;
    std::vector<int> colors_;
};

}  // namespace engine
