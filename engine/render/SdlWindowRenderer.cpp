/*
 * Draws straight into an SDL window, turning the bottom-left origin of the callers into SDL's
 * top-left one on the way. Create sets up the window and its SDL renderer; then each frame runs
 * from BeginFrame through the draw calls to EndFrame, which reads the pixels back if asked and
 * presents them. Textures are uploaded when first drawn, and the GPU copy is stored in the texture
 * itself, tagged with its owner and version. Since such a copy can outlive this object, its
 * deleter shares the alive_ flag with the destructor.
 */
#include "engine/render/SdlWindowRenderer.hpp"

#include "engine/log/Log.hpp"
#include "engine/render/Screen.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

Uint8 ToByte(float v) {
    // Clamping first keeps the cast in range; 0.5 becomes 127.5 and rounds to 128.
    return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::Create(const std::string& title, int width,
                                                             int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(fmt::format("No display for a window: {}", SDL_GetError()));
        return nullptr;
    }
    // From here on the renderer's destructor balances the subsystem start.
    std::unique_ptr<SdlWindowRenderer> r(new SdlWindowRenderer());
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // The early returns from here on destroy the half-built object, so the destructor has to cope
    // with a null window or renderer.
    if (!r->window_) {
        Log::Error(fmt::format("Window cannot be created: {}", SDL_GetError()));
        return nullptr;
    }
    r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without a usable accelerated renderer the window still works through SDL's software one, for
    // which no vsync is requested.
    if (!r->renderer_) {
        r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r->renderer_) {
        Log::Error(fmt::format("Window renderer cannot be created: {}", SDL_GetError()));
        return nullptr;
    }
    // Applies to the filled rectangles of DrawQuad. SDL's default for them is no blending, which
    // would make a translucent tint overwrite what lies beneath.
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    r->white_ = std::make_unique<Texture>(1, 1, "white");
    r->white_->Fill({255, 255, 255, 255});
    r->OnWindowResized();
    float dpi = 0;
    // A failed query or a zero result leaves the dpi that Screen already has.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(r->window_), &dpi, nullptr, nullptr) == 0 && dpi > 0) {
        Screen::SetDpi(dpi);
    }
    return r;
}

SdlWindowRenderer::~SdlWindowRenderer() {
    // GPU copies still held by textures die with the renderer; their deleters must not touch them after.
    *alive_ = false;
    // The renderer goes before the window it draws into.
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindowRenderer::OnWindowResized() {
    int w = 0;
    int h = 0;
    // Asks for the size in pixels, which on a high-DPI display can be larger than the window's
    // size in screen units. The y flips below depend on height_ being this value.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    width_ = std::max(w, 1);
    height_ = std::max(h, 1);
}

void SdlWindowRenderer::Resize(int width, int height) {
    if (width == width_ && height == height_) {
        return;
    }
    SDL_SetWindowSize(window_, width, height);
    OnWindowResized();
}

void SdlWindowRenderer::BeginFrame(Color clear) {
    stats_ = {};
    // A clip left over from the frame before would otherwise cut off this frame's draws.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(renderer_);
}

void SdlWindowRenderer::SetClipRect(std::optional<Rect> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // SDL wants the top edge measured from the top: at height 720, a clip with y 100 and height 50
    // starts at 720 - 100 - 50 = 570.
    SDL_Rect r{int(std::lround(clip->x)), int(std::lround(float(height_) - clip->y - clip->height)),
               int(std::lround(clip->width)), int(std::lround(clip->height))};
    r.w = std::max(r.w, 0);
    r.h = std::max(r.h, 0);
    if (r.w == 0 || r.h == 0) {
        // SDL treats an empty clip as "no clip"; clip to a pixel outside the target instead.
        r = SDL_Rect{-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(renderer_, &r);
}

// Returns a GPU copy that matches the texture's current version, or nullptr if none can be
// created. A copy of the right version is used as it is, an outdated one of this renderer is
// refilled in place, and otherwise a new one is created. No texture or an empty one stands for the
// white pixel, so vertex colours come out unchanged.
SDL_Texture* SdlWindowRenderer::Upload(const Texture* texture) {
    if (!texture || texture->empty()) {
        texture = white_.get();
    }
    auto& cache = texture->gpuCache();
    if (cache.owner == this && cache.handle && cache.version == texture->version()) {
        return static_cast<SDL_Texture*>(cache.handle.get());
    }
    // The handle of another renderer is of no use here, so it counts as missing and is replaced
    // below.
    SDL_Texture* gpu = cache.owner == this ? static_cast<SDL_Texture*>(cache.handle.get()) : nullptr;
    if (!gpu) {
        gpu = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->width(),
                                texture->height());
        if (!gpu) {
            Log::Error(
                fmt::format("GPU texture '{}' cannot be created: {}", texture->name(), SDL_GetError()));
            return nullptr;
        }
        SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
        cache.owner = this;
        // The lambda holds its own reference to the flag rather than to this renderer, so the flag
        // can still be read after the renderer is gone.
        cache.handle = std::shared_ptr<void>(gpu, [alive = alive_](void* t) {
            if (*alive) {
                SDL_DestroyTexture(static_cast<SDL_Texture*>(t));
            }
        });
    }
    // The last argument is the bytes per row, four for each pixel, with rows packed without
    // padding.
    SDL_UpdateTexture(gpu, nullptr, texture->pixels().data(), texture->width() * 4);
    cache.version = texture->version();
    return gpu;
}

void SdlWindowRenderer::DrawQuad(const Texture* texture, Rect dst, Rect uv, Color tint) {
    if (!texture || texture->empty()) {
        // Solid colours are filled directly (SDL's software renderer clips scaled 1x1 copies wrongly).
        const float dw = std::fabs(dst.width);
        const float dh = std::fabs(dst.height);
        // A negative size extends left or down from the given corner: x 100 with width -40 covers
        // 60 to 100.
        const float dx = dst.width < 0 ? dst.x + dst.width : dst.x;
        const float dy = dst.height < 0 ? dst.y + dst.height : dst.y;
        const SDL_FRect out{dx, float(height_) - dy - dh, dw, dh};
        SDL_SetRenderDrawColor(renderer_, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a));
        SDL_RenderFillRectF(renderer_, &out);
        ++stats_.drawCalls;
        stats_.triangles += 2;
        return;
    }
    SDL_Texture* gpu = Upload(texture);
    if (!gpu) {
        return;
    }
    const Texture* t = texture && !texture->empty() ? texture : white_.get();
    int flip = SDL_FLIP_NONE;
    // Mirroring both the target and the texture region cancels out, so only one negative width of
    // the two flips the picture.
    if ((dst.width < 0) != (uv.width < 0)) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if ((dst.height < 0) != (uv.height < 0)) {
        flip |= SDL_FLIP_VERTICAL;
    }
    const float dw = std::fabs(dst.width);
    const float dh = std::fabs(dst.height);
    const float dx = dst.width < 0 ? dst.x + dst.width : dst.x;
    const float dy = dst.height < 0 ? dst.y + dst.height : dst.y;
    const float uw = std::fabs(uv.width);
    const float uh = std::fabs(uv.height);
    const float ux = uv.width < 0 ? uv.x + uv.width : uv.x;
    const float uy = uv.height < 0 ? uv.y + uv.height : uv.y;
    // The region is rounded to whole texels: on a 64 pixel wide texture, x 0.25 with width 0.5
    // gives 16 and 32. The minimum of 1 keeps a very thin region from becoming an empty source.
    SDL_Rect src{int(std::lround(ux * float(t->width()))), int(std::lround(uy * float(t->height()))),
                 std::max(1, int(std::lround(uw * float(t->width())))),
                 std::max(1, int(std::lround(uh * float(t->height()))))};
    SDL_FRect out{dx, float(height_) - dy - dh, dw, dh};
    // The modulation stays on the SDL texture after the draw, so it is set again for each quad.
    SDL_SetTextureColorMod(gpu, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    SDL_SetTextureAlphaMod(gpu, ToByte(tint.a));
    if (flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(renderer_, gpu, &src, &out);
    } else {
        SDL_RenderCopyExF(renderer_, gpu, &src, &out, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    ++stats_.drawCalls;
    stats_.triangles += 2;
}

// Repacks the vertices into the separate arrays that SDL takes. Only y is flipped; v already
// counts from the top row, as SDL expects. The arrays are members so that their memory is reused
// from call to call.
void SdlWindowRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                      std::span<const uint16_t> indices) {
    SDL_Texture* gpu = Upload(texture);
    if (!gpu || vertices.empty()) {
        return;
    }
    // Removes the tint that an earlier DrawQuad may have left on the same texture; here the colour
    // comes from the vertices.
    SDL_SetTextureColorMod(gpu, 255, 255, 255);
    SDL_SetTextureAlphaMod(gpu, 255);
    xy_.resize(vertices.size() * 2);
    uv_.resize(vertices.size() * 2);
    colors_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        xy_[i * 2] = vertices[i].position.x;
        xy_[i * 2 + 1] = float(height_) - vertices[i].position.y;
        uv_[i * 2] = vertices[i].uv.x;
        uv_[i * 2 + 1] = vertices[i].uv.y;
        SDL_Color c{ToByte(vertices[i].color.r), ToByte(vertices[i].color.g), ToByte(vertices[i].color.b),
                    ToByte(vertices[i].color.a)};
        // Each int serves as storage for the four colour bytes, which is why the stride passed
        // below is sizeof(int).
        std::memcpy(&colors_[i], &c, sizeof(c));
    }
    // The final 2 is the size in bytes of one uint16_t index.
    SDL_RenderGeometryRaw(renderer_, gpu, xy_.data(), sizeof(float) * 2,
                          reinterpret_cast<SDL_Color*>(colors_.data()), sizeof(int), uv_.data(),
                          sizeof(float) * 2, int(vertices.size()), indices.data(), int(indices.size()), 2);
    ++stats_.drawCalls;
    stats_.triangles += int(indices.size() / 3);
}

void SdlWindowRenderer::EndFrame() {
    if (captureEnabled_) {
        // Read back before presenting: the back buffer is undefined afterwards.
        if (!lastFrame_ || lastFrame_->width() != width_ || lastFrame_->height() != height_) {
            lastFrame_ = std::make_shared<Texture>(width_, height_, "screen");
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, lastFrame_->data(),
                                 width_ * 4) == 0) {
            // Marked only after a successful read, since the pixels were written directly through
            // data().
            lastFrame_->MarkChanged();
        }
    }
    SDL_RenderPresent(renderer_);
}

std::shared_ptr<Texture> SdlWindowRenderer::Capture() {
    if (!lastFrame_) {
        Log::Warning("Window capture asked for without SetCaptureEnabled(true) before the frame");
        return std::make_shared<Texture>();
    }
    // Hands out a separate texture because EndFrame goes on writing into lastFrame_. Once
    // capturing is switched off, this remains the last frame that was read.
    return std::make_shared<Texture>(*lastFrame_);
}

}  // namespace engine
