#pragma once
// The reference a frame's drawing is measured against: the same rectangles, each a premultiplied image
// already at its drawn size, blended over a cleared screen by a plain loop the compiler vectorizes. What
// a frame draws is read once through the recording renderer; making the images is not timed.
#include "engine/render/Graphics.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/render/OffscreenRenderer.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace bench {

class PlainBlend {
public:
    // Draws one frame of what is on the screen through a recording renderer, then puts a fresh
    // offscreen renderer of the same size back.
    static PlainBlend OfCurrentFrame() {
        const int w = engine::Graphics::renderer()->width();
        const int h = engine::Graphics::renderer()->height();
        auto recorder = std::make_unique<engine::NullRenderer>(w, h);
        auto* commands = &recorder->commands();
        engine::Graphics::SetRenderer(std::move(recorder));
        engine::Graphics::DrawFrame();
        PlainBlend blend(w, h);
        for (const auto& c : *commands) {
            blend.Add(c);
        }
        engine::Graphics::SetRenderer(std::make_unique<engine::OffscreenRenderer>(w, h));
        return blend;
    }

    // One frame: clear, then every rectangle over it.
    void Draw() {
        const uint32_t clear = 0xFF000000u;
        uint32_t* screen = screen_.data();
        std::fill(screen, screen + screen_.size(), clear);
        uint8_t* out = reinterpret_cast<uint8_t*>(screen);
        for (const auto& r : rects_) {
            for (int y = 0; y < r.rows; ++y) {
                uint8_t* d = out + (size_t(r.y + y) * size_t(width_) + size_t(r.x)) * 4;
                const uint8_t* s = r.pixels.data() + size_t(y + r.skipY) * size_t(r.stride) * 4 + size_t(r.skipX) * 4;
                Row(d, s, r.cols);
            }
        }
    }

    // The benchmark loop: one frame per iteration, with what it blends as counters.
    static void Measure(benchmark::State& state) {
        auto blend = OfCurrentFrame();
        for (auto _ : state) {
            blend.Draw();
            benchmark::ClobberMemory();
        }
        state.counters["rectangles"] = double(blend.rectangles());
        state.counters["pixels"] = double(blend.pixels());
    }

    size_t rectangles() const { return rects_.size(); }
    int64_t pixels() const {
        int64_t n = 0;
        for (const auto& r : rects_) {
            n += int64_t(r.rows) * r.cols;
        }
        return n;
    }

private:
    static void Row(uint8_t* __restrict d, const uint8_t* __restrict s, int n) {
        for (int i = 0; i < n; ++i) {
            const uint32_t inv = 255u - s[4 * i + 3];
            for (int c = 0; c < 4; ++c) {
                const uint32_t t = d[4 * i + c] * inv + 128;  // d * inv / 255, rounded
                d[4 * i + c] = uint8_t(s[4 * i + c] + ((t + (t >> 8)) >> 8));
            }
        }
    }

    struct Rectangle {
        int x = 0, y = 0, cols = 0, rows = 0;  // on the screen, top-left origin, clipped
        int skipX = 0, skipY = 0, stride = 0;
        std::vector<uint8_t> pixels;  // premultiplied, at the drawn size
    };

    PlainBlend(int width, int height) : width_(width), height_(height), screen_(size_t(width) * size_t(height)) {}

    void Add(const engine::NullRenderer::Command& c) {
        Rectangle r;
        const int w = int(std::lround(std::fabs(c.dst.width)));
        const int h = int(std::lround(std::fabs(c.dst.height)));
        const int left = int(std::lround(std::min(c.dst.x, c.dst.x + c.dst.width)));
        const int top = height_ - int(std::lround(std::max(c.dst.y, c.dst.y + c.dst.height)));
        if (w <= 0 || h <= 0) {
            return;
        }
        r.stride = w;
        r.pixels.resize(size_t(w) * size_t(h) * 4);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                engine::Color32 p{255, 255, 255, 255};
                if (c.texture && !c.texture->empty()) {
                    p = c.texture->GetPixel(x * c.texture->width() / w, y * c.texture->height() / h);
                }
                const float a = float(p.a) * c.tint.a;
                uint8_t* d = &r.pixels[(size_t(y) * size_t(w) + size_t(x)) * 4];
                d[0] = uint8_t(float(p.r) * c.tint.r * a / 255.0f);
                d[1] = uint8_t(float(p.g) * c.tint.g * a / 255.0f);
                d[2] = uint8_t(float(p.b) * c.tint.b * a / 255.0f);
                d[3] = uint8_t(a);
            }
        }
        int x0 = std::max(left, 0), y0 = std::max(top, 0);
        int x1 = std::min(left + w, width_), y1 = std::min(top + h, height_);
        if (c.clip) {
            x0 = std::max(x0, int(std::lround(c.clip->x)));
            x1 = std::min(x1, int(std::lround(c.clip->x + c.clip->width)));
            y0 = std::max(y0, height_ - int(std::lround(c.clip->y + c.clip->height)));
            y1 = std::min(y1, height_ - int(std::lround(c.clip->y)));
        }
        if (x0 >= x1 || y0 >= y1) {
            return;
        }
        r.x = x0;
        r.y = y0;
        r.cols = x1 - x0;
        r.rows = y1 - y0;
        r.skipX = x0 - left;
        r.skipY = y0 - top;
        rects_.push_back(std::move(r));
    }

    int width_;
    int height_;
    std::vector<uint32_t> screen_;
    std::vector<Rectangle> rects_;
};

}  // namespace bench
