#include "engine/render/OffscreenRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

int ToByte(float v) {
    return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// a*b/255 rounded, for bytes.
inline int Mul255(int a, int b) {
    const int t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Straight-alpha "over" of (r, g, b, a) onto the pixel.
inline void Blend(uint8_t* d, int r, int g, int b, int a) {
    if (a <= 0) {
        return;
    }
    if (a >= 255) {
        d[0] = uint8_t(r);
        d[1] = uint8_t(g);
        d[2] = uint8_t(b);
        d[3] = 255;
        return;
    }
    const int inv = 255 - a;
    if (d[3] == 255) {
        // The usual case on a cleared screen: no division needed.
        d[0] = uint8_t(Mul255(r, a) + Mul255(d[0], inv));
        d[1] = uint8_t(Mul255(g, a) + Mul255(d[1], inv));
        d[2] = uint8_t(Mul255(b, a) + Mul255(d[2], inv));
        return;
    }
    const int da = Mul255(d[3], inv);
    const int outA = a + da;
    // Weighted by coverage so that blending onto transparent pixels keeps the source colour.
    d[0] = uint8_t((r * a + d[0] * da + outA / 2) / outA);
    d[1] = uint8_t((g * a + d[1] * da + outA / 2) / outA);
    d[2] = uint8_t((b * a + d[2] * da + outA / 2) / outA);
    d[3] = uint8_t(outA);
}

}  // namespace

OffscreenRenderer::OffscreenRenderer(int width, int height)
    : target_(width, height, "screen"), lastFrame_(width, height, "screen") {
    clip_ = {0, 0, target_.width(), target_.height()};
}

void OffscreenRenderer::Resize(int width, int height) {
    target_ = Texture(width, height, "screen");
    lastFrame_ = Texture(width, height, "screen");
    clip_ = {0, 0, target_.width(), target_.height()};
}

void OffscreenRenderer::BeginFrame(Color clear) {
    stats_ = {};
    if (target_.width() != lastFrame_.width() || target_.height() != lastFrame_.height()) {
        target_ = Texture(lastFrame_.width(), lastFrame_.height(), "screen");
    }
    target_.Fill({uint8_t(ToByte(clear.r)), uint8_t(ToByte(clear.g)), uint8_t(ToByte(clear.b)),
                  uint8_t(ToByte(clear.a))});
    SetClipRect(std::nullopt);
}

void OffscreenRenderer::SetClipRect(std::optional<Rect> clip) {
    const int w = target_.width();
    const int h = target_.height();
    if (!clip) {
        clip_ = {0, 0, w, h};
        return;
    }
    // Pixels whose centres lie inside the rectangle.
    const int x0 = int(std::ceil(clip->x - 0.5f));
    const int x1 = int(std::ceil(clip->x + clip->width - 0.5f));
    const int top = int(std::ceil(float(h) - (clip->y + clip->height) - 0.5f));
    const int bottom = int(std::ceil(float(h) - clip->y - 0.5f));
    clip_ = {std::clamp(x0, 0, w), std::clamp(top, 0, h), std::clamp(x1, 0, w), std::clamp(bottom, 0, h)};
}

void OffscreenRenderer::DrawQuad(const Texture* texture, Rect dst, Rect uv, Color tint) {
    if (dst.width < 0) {
        dst.x += dst.width;
        dst.width = -dst.width;
        uv.x += uv.width;
        uv.width = -uv.width;
    }
    if (dst.height < 0) {
        dst.y += dst.height;
        dst.height = -dst.height;
        uv.y += uv.height;
        uv.height = -uv.height;
    }
    if (dst.width <= 0 || dst.height <= 0 || tint.a <= 0) {
        return;
    }
    ++stats_.drawCalls;
    stats_.triangles += 2;
    const float h = float(target_.height());
    const float left = dst.x;
    const float top = h - (dst.y + dst.height);
    const int x0 = std::max(clip_.x0, int(std::ceil(left - 0.5f)));
    const int x1 = std::min(clip_.x1, int(std::ceil(left + dst.width - 0.5f)));
    const int y0 = std::max(clip_.y0, int(std::ceil(top - 0.5f)));
    const int y1 = std::min(clip_.y1, int(std::ceil(top + dst.height - 0.5f)));
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    const int tr = ToByte(tint.r), tg = ToByte(tint.g), tb = ToByte(tint.b), ta = ToByte(tint.a);
    uint8_t* out = target_.data();
    const int stride = target_.width() * 4;
    if (!texture || texture->empty()) {
        for (int y = y0; y < y1; ++y) {
            uint8_t* d = out + y * stride + x0 * 4;
            for (int x = x0; x < x1; ++x, d += 4) {
                Blend(d, tr, tg, tb, ta);
            }
        }
        return;
    }
    const int tw = texture->width();
    const int th = texture->height();
    const uint8_t* src = texture->pixels().data();
    const bool plain = tr == 255 && tg == 255 && tb == 255 && ta == 255;
    // Texel column of every screen column, computed once per quad.
    const float du = uv.width / dst.width;
    const float dv = uv.height / dst.height;
    columns_.resize(size_t(x1 - x0));
    for (int x = x0; x < x1; ++x) {
        const float u = uv.x + (float(x) + 0.5f - left) * du;
        columns_[size_t(x - x0)] = std::clamp(int(std::floor(u * float(tw))), 0, tw - 1) * 4;
    }
    const int* cols = columns_.data();
    const int count = x1 - x0;
    for (int y = y0; y < y1; ++y) {
        const float v = uv.y + (float(y) + 0.5f - top) * dv;
        const int ty = std::clamp(int(std::floor(v * float(th))), 0, th - 1);
        const uint8_t* row = src + size_t(ty) * size_t(tw) * 4;
        uint8_t* d = out + y * stride + x0 * 4;
        if (plain) {
            for (int i = 0; i < count; ++i, d += 4) {
                const uint8_t* s = row + cols[i];
                if (s[3] == 255) {
                    std::memcpy(d, s, 4);
                } else {
                    Blend(d, s[0], s[1], s[2], s[3]);
                }
            }
        } else {
            for (int i = 0; i < count; ++i, d += 4) {
                const uint8_t* s = row + cols[i];
                if (s[3] != 0) {
                    Blend(d, Mul255(s[0], tr), Mul255(s[1], tg), Mul255(s[2], tb), Mul255(s[3], ta));
                }
            }
        }
    }
}

void OffscreenRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                      std::span<const uint16_t> indices) {
    ++stats_.drawCalls;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() ||
            indices[i + 2] >= vertices.size()) {
            continue;
        }
        ++stats_.triangles;
        DrawTriangle(texture, vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
    }
}

void OffscreenRenderer::DrawTriangle(const Texture* texture, const Vertex& a, const Vertex& b,
                                     const Vertex& c) {
    const float h = float(target_.height());
    // Work in top-left pixel space.
    const float ax = a.position.x, ay = h - a.position.y;
    const float bx = b.position.x, by = h - b.position.y;
    const float cx = c.position.x, cy = h - c.position.y;
    const float area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    if (std::fabs(area) < 1e-6f) {
        return;
    }
    const int x0 = std::max(clip_.x0, int(std::floor(std::min({ax, bx, cx}))));
    const int x1 = std::min(clip_.x1, int(std::ceil(std::max({ax, bx, cx}))));
    const int y0 = std::max(clip_.y0, int(std::floor(std::min({ay, by, cy}))));
    const int y1 = std::min(clip_.y1, int(std::ceil(std::max({ay, by, cy}))));
    const bool textured = texture && !texture->empty();
    const int tw = textured ? texture->width() : 1;
    const int th = textured ? texture->height() : 1;
    uint8_t* out = target_.data();
    const int stride = target_.width() * 4;
    for (int y = y0; y < y1; ++y) {
        const float py = float(y) + 0.5f;
        for (int x = x0; x < x1; ++x) {
            const float px = float(x) + 0.5f;
            // Barycentric weights; the top-left rule is approximated by a half-open test.
            const float w0 = ((bx - px) * (cy - py) - (by - py) * (cx - px)) / area;
            const float w1 = ((cx - px) * (ay - py) - (cy - py) * (ax - px)) / area;
            const float w2 = 1.0f - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0 || (w0 == 0 && w1 == 0)) {
                continue;
            }
            const float r = a.color.r * w0 + b.color.r * w1 + c.color.r * w2;
            const float g = a.color.g * w0 + b.color.g * w1 + c.color.g * w2;
            const float bl = a.color.b * w0 + b.color.b * w1 + c.color.b * w2;
            const float al = a.color.a * w0 + b.color.a * w1 + c.color.a * w2;
            int sr = 255, sg = 255, sb = 255, sa = 255;
            if (textured) {
                const float u = a.uv.x * w0 + b.uv.x * w1 + c.uv.x * w2;
                const float v = a.uv.y * w0 + b.uv.y * w1 + c.uv.y * w2;
                const int tx = std::clamp(int(std::floor(u * float(tw))), 0, tw - 1);
                const int ty = std::clamp(int(std::floor(v * float(th))), 0, th - 1);
                const uint8_t* s = texture->pixels().data() + (size_t(ty) * size_t(tw) + size_t(tx)) * 4;
                sr = s[0];
                sg = s[1];
                sb = s[2];
                sa = s[3];
            }
            Blend(out + y * stride + x * 4, Mul255(sr, ToByte(r)), Mul255(sg, ToByte(g)),
                  Mul255(sb, ToByte(bl)), Mul255(sa, ToByte(al)));
        }
    }
}

void OffscreenRenderer::EndFrame() {
    target_.MarkChanged();
    std::swap(target_, lastFrame_);
}

std::shared_ptr<Texture> OffscreenRenderer::Capture() {
    return std::make_shared<Texture>(lastFrame_);
}

}  // namespace engine
