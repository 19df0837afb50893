/*
 * Draws quads and triangles in software into a pixel buffer and redraws as little as it can. Draw
 * calls between BeginFrame and EndFrame queue commands with the clip then in force. EndFrame
 * compares the queue with that of the last drawn frame, then skips the work, repaints the damaged
 * boxes or rasterizes everything. lastFrame_ holds the finished picture and target_ is the buffer
 * being drawn; the two are swapped around the drawing. Positions have y growing upward while pixel
 * rows run top down, and blending works on premultiplied colours.
 */
#include "engine/render/OffscreenRenderer.hpp"

#include "engine/render/PixelRows.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace engine {

namespace {

using pixels::Mul255;

// Quads larger than this are sampled row by row instead of keeping a copy at their drawn size.
constexpr int64_t kMaxSizedPixels = int64_t(1) << 20;
// Above this the copies not used in the last drawn frame are dropped.
constexpr size_t kSizedBudgetBytes = size_t(64) << 20;
// Copies not used for this many drawn frames are dropped.
constexpr uint64_t kSizedMaxAge = 240;

uint8_t ToByte(float v) {
    // Clamping first keeps the result within a byte; 0.5 becomes 127.5 and rounds up to 128.
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

Color32 Bytes(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// One axis of a quad: the whole pixels whose centres it covers, and where the first one samples. Only
// the fractional part of the start decides the sampling, so copies at the drawn size serve any position.
struct Span {
    int first = 0;   // first pixel
    int count = 0;   // pixels covered
    float phase = 0;  // centre of the first pixel, from the start, in pixels
};

// A pixel counts when its centre lies in [start, start + size). Start 10.75 with size 2: fraction
// 0.75, skip 1, first 11, count ceil(2.25) - 1 = 2, and phase 0.75, the distance from 10.75 to the
// centre at 11.5. A narrow span that holds no centre gets count 0.
Span SpanOf(float start, float size) {
    const float whole = std::floor(start);
    const float fraction = start - whole;
    const int skip = int(std::ceil(fraction - 0.5f));
    return {int(whole) + skip, int(std::ceil(fraction + size - 0.5f)) - skip, float(skip) + 0.5f - fraction};
}

// Texel offsets (bytes for columns, rows for rows) of pixels [from, to) of a span.
void Samples(std::vector<int>& out, const Span& span, int from, int to, float uvStart, float uvSize,
             float size, int texels, int scale) {
    out.resize(size_t(std::max(0, to - from)));
    // Two texels drawn 4 pixels wide with uv 0 to 1 and phase 0.5: u is 0.125, 0.375, 0.625,
    // 0.875, so the texels are 0, 0, 1, 1 and, with scale 4, the offsets 0, 0, 4, 4. A negative
    // uvSize walks backwards, which mirrors the picture.
    const float step = uvSize / size;
    for (int i = from; i < to; ++i) {
        const float u = uvStart + (float(i) + span.phase) * step;
        // The clamp pins a u outside [0, 1] to the edge texel, so the offsets stay inside the
        // picture.
        out[size_t(i - from)] = std::clamp(int(std::floor(u * float(texels))), 0, texels - 1) * scale;
    }
}

// Lays s over d, both premultiplied. No channel of s may exceed its alpha: 200 with alpha 100 over
// a full 255 would add up to 355 and wrap.
inline void BlendPixel(uint8_t* d, const uint8_t s[4]) {
    const uint32_t inv = 255u - s[3];
    for (int c = 0; c < 4; ++c) {
        d[c] = uint8_t(s[c] + Mul255(d[c], inv));
    }
}

}  // namespace

// The image is left out, as texture and version stand for it. The list offsets do count here, so
// equal triangles at another place in the lists differ; Damage zeroes the offsets before it
// compares.
bool OffscreenRenderer::Command::operator==(const Command& o) const {
    return op == o.op && clip == o.clip && texture == o.texture && version == o.version && dst == o.dst &&
           uv == o.uv && tint == o.tint && firstIndex == o.firstIndex && indexCount == o.indexCount &&
           firstVertex == o.firstVertex && vertexCount == o.vertexCount;
}

// The key holds no texture pointer: the version alone stands for the picture, so two different
// pictures must not share one. Floats are mixed in by their bits, because converting them to
// integers would lose the fractions that tell phases apart.
size_t OffscreenRenderer::SizedKeyHash::operator()(const SizedKey& k) const {
    size_t h = std::hash<uint64_t>{}(k.version);
    const float parts[8] = {k.uv.x, k.uv.y, k.uv.width, k.uv.height, k.width, k.height, k.phaseX, k.phaseY};
    for (float f : parts) {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, 4);
        h = h * 1099511628211ull ^ bits;
    }
    const uint32_t tint = uint32_t(k.tint.r) | uint32_t(k.tint.g) << 8 | uint32_t(k.tint.b) << 16 |
                          uint32_t(k.tint.a) << 24;
    return h * 1099511628211ull ^ tint;
}

OffscreenRenderer::OffscreenRenderer(int width, int height)
    : target_(width, height, "screen"), lastFrame_(width, height, "screen") {
    clip_ = {0, 0, target_.width(), target_.height()};
}

void OffscreenRenderer::Resize(int width, int height) {
    target_ = Texture(width, height, "screen");
    lastFrame_ = Texture(width, height, "screen");
    clip_ = {0, 0, target_.width(), target_.height()};
    // Both buffers are new, so the next EndFrame must draw in full; otherwise an unchanged queue
    // would be skipped and leave lastFrame_ without its picture.
    haveDrawn_ = false;
}

void OffscreenRenderer::BeginFrame(Color clear) {
    stats_ = {};
    // EndFrame swaps the two buffers, so they must agree in size.
    if (target_.width() != lastFrame_.width() || target_.height() != lastFrame_.height()) {
        target_ = Texture(lastFrame_.width(), lastFrame_.height(), "screen");
    }
    // The colour is just noted. Pixels are filled in EndFrame, once it is known whether anything
    // has to be redrawn.
    clear_ = clear;
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    clip_ = {0, 0, target_.width(), target_.height()};
}

void OffscreenRenderer::SetClipRect(std::optional<Rect> clip) {
    const int w = target_.width();
    const int h = target_.height();
    if (!clip) {
        clip_ = {0, 0, w, h};
    } else {
        // Pixels whose centres lie inside the rectangle.
        const int x0 = int(std::ceil(clip->x - 0.5f));
        const int x1 = int(std::ceil(clip->x + clip->width - 0.5f));
        // Flips to top-down rows: with h 100, a clip at y 10 of height 20 gives top ceil(69.5) =
        // 70 and bottom ceil(89.5) = 90, so rows 70 to 89.
        const int top = int(std::ceil(float(h) - (clip->y + clip->height) - 0.5f));
        const int bottom = int(std::ceil(float(h) - clip->y - 0.5f));
        // Raster loops write without further bounds checks, so the clip must stay inside the
        // target.
        clip_ = {std::clamp(x0, 0, w), std::clamp(top, 0, h), std::clamp(x1, 0, w), std::clamp(bottom, 0, h)};
    }
}

// Returns the premultiplied copy of a picture, kept in the texture's own cache slot, or nullptr
// for a missing or empty texture. Queued commands hold a shared pointer to it, so they draw the
// picture as it was at the draw call even if the slot is refilled before EndFrame.
std::shared_ptr<const OffscreenRenderer::Premultiplied> OffscreenRenderer::PremultipliedOf(const Texture* texture) {
    if (!texture || texture->empty()) {
        return nullptr;
    }
    auto& cache = texture->gpuCache();
    // The slot serves one owner and one version; a changed texture, or one last used by another
    // renderer, is converted again.
    if (cache.owner == this && cache.version == texture->version() && cache.handle) {
        return std::static_pointer_cast<const Premultiplied>(cache.handle);
    }
    auto image = std::make_shared<Premultiplied>();
    image->width = texture->width();
    image->height = texture->height();
    image->pixels.resize(texture->pixels().size());
    pixels::PremultiplyRow(image->pixels.data(), texture->pixels().data(), image->width * image->height);
    image->runs.Build(image->pixels.data(), image->width, image->height);
    cache.owner = this;
    cache.version = texture->version();
    cache.handle = image;
    return image;
}

OffscreenRenderer::Command OffscreenRenderer::Begin(Op op, const Texture* texture) {
    Command c;
    c.op = op;
    c.clip = clip_;
    c.image = PremultipliedOf(texture);
    // An empty texture leaves these at their defaults, so the command equals an untextured one and
    // is drawn in plain colour.
    if (c.image) {
        c.texture = texture;
        c.version = texture->version();
    }
    return c;
}

void OffscreenRenderer::DrawQuad(const Texture* texture, Rect dst, Rect uv, Color tint) {
    // A negative width means mirrored: x 10, width -4 with uv 0 to 1 becomes x 6, width 4 with uv
    // starting at 1 and width -1. The code further on relies on positive sizes.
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
    // Counted before the visibility test, so quads outside the clip still show in the stats.
    ++stats_.drawCalls;
    stats_.triangles += 2;
    const float left = dst.x;
    const float top = float(target_.height()) - (dst.y + dst.height);
    // A coarse test with half a pixel to spare. A quad that passes may still cover no pixel
    // centre, which RasterQuad finds out exactly.
    if (left + dst.width <= float(clip_.x0) - 0.5f || left >= float(clip_.x1) + 0.5f ||
        top + dst.height <= float(clip_.y0) - 0.5f || top >= float(clip_.y1) + 0.5f) {
        return;  // nothing of it is visible
    }
    Command c = Begin(Op::QUAD, texture);
    c.dst = dst;
    c.uv = uv;
    c.tint = tint;
    commands_.push_back(std::move(c));
}

void OffscreenRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                      std::span<const uint16_t> indices) {
    ++stats_.drawCalls;
    Command c = Begin(Op::TRIANGLES, texture);
    c.firstVertex = uint32_t(vertices_.size());
    c.vertexCount = uint32_t(vertices.size());
    c.firstIndex = uint32_t(indices_.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        // A triangle with an index past the vertices is skipped here, because the raster code
        // reads vertices by index unchecked. One or two leftover indices at the end are ignored.
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() ||
            indices[i + 2] >= vertices.size()) {
            continue;
        }
        ++stats_.triangles;
        indices_.insert(indices_.end(), indices.begin() + std::ptrdiff_t(i), indices.begin() + std::ptrdiff_t(i + 3));
    }
    c.indexCount = uint32_t(indices_.size()) - c.firstIndex;
    // Nothing has been added to either list yet, so returning leaves no trace but the draw call
    // count. A queued command therefore has at least one vertex, which BoundsOf needs for v[0].
    if (c.indexCount == 0) {
        return;
    }
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    commands_.push_back(std::move(c));
}

// True when the queue would give the picture already in lastFrame_. Offsets into the lists are
// compared as they are, which is enough here: equal queues fill the lists the same way.
bool OffscreenRenderer::SameAsDrawn() const {
    if (!haveDrawn_ || !(clear_ == drawnClear_) || commands_ != drawnCommands_ || indices_ != drawnIndices_ ||
        vertices_.size() != drawnVertices_.size()) {
        return false;
    }
    for (size_t i = 0; i < vertices_.size(); ++i) {
        const Vertex& a = vertices_[i];
        const Vertex& b = drawnVertices_[i];
        if (!(a.position == b.position) || !(a.uv == b.uv) || !(a.color == b.color)) {
            return false;
        }
    }
    return true;
}

void OffscreenRenderer::EndFrame() {
    if (SameAsDrawn()) {
        return;  // lastFrame_ already shows it
    }
    // Redraw leaves its result in lastFrame_ by itself, while Rasterize draws into target_ and
    // needs the swap.
    if (Damage(damage_)) {
        Redraw(damage_);
    } else {
        Rasterize();
        std::swap(target_, lastFrame_);
    }
    lastFrame_.MarkChanged();
    // This has to follow the drawing, which reads both the new and the drawn lists. Swapping hands
    // the old storage back for the next frame.
    std::swap(commands_, drawnCommands_);
    std::swap(vertices_, drawnVertices_);
    std::swap(indices_, drawnIndices_);
    drawnClear_ = clear_;
    haveDrawn_ = true;
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

// The pixels a command may touch, cropped to its own clip. Quads use the same spans as RasterQuad;
// triangles get a box rounded outward around all their vertices. The result must not be too small,
// or Redraw would leave stale pixels; it may be empty, with x0 >= x1.
OffscreenRenderer::PixelBox OffscreenRenderer::BoundsOf(const Command& c, const std::vector<Vertex>& vertices) const {
    PixelBox b;
    if (c.op == Op::QUAD) {
        const Span sx = SpanOf(c.dst.x, c.dst.width);
        const Span sy = SpanOf(float(target_.height()) - (c.dst.y + c.dst.height), c.dst.height);
        b = {sx.first, sy.first, sx.first + sx.count, sy.first + sy.count};
    } else {
        const Vertex* v = vertices.data() + c.firstVertex;
        float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
        for (uint32_t i = 1; i < c.vertexCount; ++i) {
            minX = std::min(minX, v[i].position.x);
            maxX = std::max(maxX, v[i].position.x);
            minY = std::min(minY, v[i].position.y);
            maxY = std::max(maxY, v[i].position.y);
        }
        const float h = float(target_.height());
        b = {int(std::floor(minX)), int(std::floor(h - maxY)), int(std::ceil(maxX)), int(std::ceil(h - minY))};
    }
    return {std::max(b.x0, c.clip.x0), std::max(b.y0, c.clip.y0), std::min(b.x1, c.clip.x1),
            std::min(b.y1, c.clip.y1)};
}

// Collects the boxes where the new queue can differ from the drawn one and returns whether
// repainting just those is worthwhile. Outside them the same commands run in the same order, so
// the old pixels still hold. No boxes with a true result is possible, when each change is clipped
// away.
bool OffscreenRenderer::Damage(std::vector<PixelBox>& boxes) const {
    boxes.clear();
    // Only an opaque screen holds the same pixels premultiplied or not.
    if (!haveDrawn_ || !(clear_ == drawnClear_) || Bytes(clear_).a != 255) {
        return false;
    }
    constexpr size_t kMaxBoxes = 64;
    const int64_t screen = int64_t(lastFrame_.width()) * lastFrame_.height();
    auto join = [](PixelBox a, PixelBox b) {
        return PixelBox{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
    };
    auto areaOf = [](PixelBox b) { return int64_t(b.x1 - b.x0) * (b.y1 - b.y0); };
    auto add = [&](PixelBox b) {
        if (b.x0 >= b.x1 || b.y0 >= b.y1) {
            return;
        }
        // Into a box it overlaps, else apart; past the limit, into the box that grows least.
        for (auto& o : boxes) {
            // The box ends are exclusive, so boxes that merely touch stay apart. A grown box can
            // come to overlap another: 0-10 and 20-30 with a new 5-25 give 0-25 and 20-30. Redraw
            // clears a box before drawing it, so shared pixels are just painted twice.
            if (b.x0 < o.x1 && o.x0 < b.x1 && b.y0 < o.y1 && o.y0 < b.y1) {
                o = join(o, b);
                return;
            }
        }
        if (boxes.size() < kMaxBoxes) {
            boxes.push_back(b);
            return;
        }
        auto best = boxes.begin();
        int64_t growth = INT64_MAX;
        for (auto it = boxes.begin(); it != boxes.end(); ++it) {
            const int64_t g = areaOf(join(*it, b)) - areaOf(*it);
            if (g < growth) {
                growth = g;
                best = it;
            }
        }
        *best = join(*best, b);
    };
    // Alike at the start and at the end; what lies between, then and now, is damage. Positions in the
    // vertex and index lists shift after an insertion, so triangles are compared by content.
    auto alike = [&](size_t i, size_t j) {
        Command now = commands_[i];
        Command then = drawnCommands_[j];
        const uint32_t nowVertex = now.firstVertex, thenVertex = then.firstVertex;
        const uint32_t nowIndex = now.firstIndex, thenIndex = then.firstIndex;
        // With the offsets zeroed in these copies, == compares the rest. It also proves the counts
        // equal, so the loops below read as many entries on either side.
        now.firstVertex = then.firstVertex = now.firstIndex = then.firstIndex = 0;
        if (!(now == then)) {
            return false;
        }
        for (uint32_t k = 0; now.op == Op::TRIANGLES && k < now.vertexCount; ++k) {
            const Vertex& a = vertices_[nowVertex + k];
            const Vertex& b = drawnVertices_[thenVertex + k];
            if (!(a.position == b.position && a.uv == b.uv && a.color == b.color)) {
                return false;
            }
        }
        for (uint32_t k = 0; now.op == Op::TRIANGLES && k < now.indexCount; ++k) {
            if (indices_[nowIndex + k] != drawnIndices_[thenIndex + k]) {
                return false;
            }
        }
        return true;
    };
    const size_t n = commands_.size(), m = drawnCommands_.size();
    size_t head = 0;
    // Drawn A B C, now A X B C: head is 1, tail is 2, and X alone is damage.
    while (head < n && head < m && alike(head, head)) {
        ++head;
    }
    size_t tail = 0;
    // The limits keep a command from counting in both head and tail. Drawn A A, now A: head 1
    // leaves no room for a tail, so the second drawn A is damage.
    while (tail < n - head && tail < m - head && alike(n - 1 - tail, m - 1 - tail)) {
        ++tail;
    }
    if (n == m) {
        // The same calls, some changed: each changed pair is damage.
        for (size_t i = head; i < n - tail; ++i) {
            if (!alike(i, i)) {
                add(BoundsOf(commands_[i], vertices_));
                // The old place is damage too, or a moved quad would leave its former image
                // behind.
                add(BoundsOf(drawnCommands_[i], drawnVertices_));
            }
        }
    } else {
        for (size_t i = head; i < n - tail; ++i) {
            add(BoundsOf(commands_[i], vertices_));
        }
        for (size_t j = head; j < m - tail; ++j) {
            add(BoundsOf(drawnCommands_[j], drawnVertices_));
        }
    }
    int64_t area = 0;
    for (const auto& b : boxes) {
        area += areaOf(b);
    }
    // On a 100 by 100 screen, boxes adding up to 4999 pixels are repainted and 5000 mean a full
    // redraw. Overlapping parts count twice.
    return area * 2 < screen;
}

// Repaints the boxes on top of the last frame. This needs the opaque clear colour that Damage
// checks, as blending over pixels turned back from premultiplied would give wrong colours.
void OffscreenRenderer::Redraw(const std::vector<PixelBox>& boxes) {
    ++rasterized_;
    ++partly_;
    std::swap(target_, lastFrame_);  // draw over the last frame's pixels
    const Color32 clear = pixels::Premultiplied(Bytes(clear_));
    const size_t stride = size_t(target_.width()) * 4;
    // Worked out once, so that RunCommands can pass over commands outside a box without computing
    // their bounds again for each box.
    bounds_.resize(commands_.size());
    for (size_t i = 0; i < commands_.size(); ++i) {
        bounds_[i] = BoundsOf(commands_[i], vertices_);
    }
    for (const auto& b : boxes) {
        for (int y = b.y0; y < b.y1; ++y) {
            // The box starts from the clear colour, since translucent commands would otherwise
            // blend over their own earlier result. Boxes come from cropped bounds, so they lie
            // inside the target.
            pixels::FillRow(target_.data() + size_t(y) * stride + size_t(b.x0) * 4, clear, b.x1 - b.x0);
        }
        RunCommands(b, true);
    }
    // Swapped back, because EndFrame expects the finished picture in lastFrame_.
    std::swap(target_, lastFrame_);
    TrimSizedCache();
}

// Replays the queue in order, limited to one box. With useBounds, bounds_ must already hold one
// entry per command in the same order.
void OffscreenRenderer::RunCommands(const PixelBox& within, bool useBounds) {
    auto limit = [&](PixelBox c) {
        return PixelBox{std::max(c.x0, within.x0), std::max(c.y0, within.y0), std::min(c.x1, within.x1),
                        std::min(c.y1, within.y1)};
    };
    for (size_t i = 0; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        if (useBounds) {
            const PixelBox& b = bounds_[i];
            if (b.x1 <= within.x0 || b.x0 >= within.x1 || b.y1 <= within.y0 || b.y0 >= within.y1) {
                continue;
            }
        }
        // The raster methods take their limits from clip_, so the clip set by the caller is
        // overwritten here; BeginFrame sets it anew.
        clip_ = limit(c.clip);
        if (clip_.x0 >= clip_.x1 || clip_.y0 >= clip_.y1) {
            continue;
        }
        if (c.op == Op::QUAD) {
            RasterQuad(c);
            continue;
        }
        const Vertex* v = vertices_.data() + c.firstVertex;
        // Indices count from the command's own first vertex, so 16 bits are enough however long
        // the shared vertex list grows.
        const uint16_t* idx = indices_.data() + c.firstIndex;
        for (uint32_t i = 0; i + 2 < c.indexCount; i += 3) {
            RasterTriangle(c.image.get(), v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]);
        }
    }
}

void OffscreenRenderer::Rasterize() {
    ++rasterized_;
    const int w = target_.width();
    const Color32 clear = Bytes(clear_);
    // The target holds premultiplied pixels; an opaque clear keeps every pixel opaque. One row is filled,
    // the others copied from it (wide copies beat 32-bit stores).
    uint8_t* first = target_.data();
    const size_t rowBytes = size_t(w) * 4;
    pixels::FillRow(first, pixels::Premultiplied(clear), w);
    for (int y = 1; y < target_.height(); ++y) {
        std::memcpy(first + size_t(y) * rowBytes, first, rowBytes);
    }
    RunCommands({0, 0, w, target_.height()}, false);
    // With a translucent clear, the finished frame is turned back to straight colours. That is why
    // Damage refuses to draw over such a frame.
    if (clear.a != 255) {
        uint8_t* p = target_.data();
        for (int y = 0; y < target_.height(); ++y) {
            pixels::UnpremultiplyRow(p + size_t(y) * size_t(w) * 4, w);
        }
    }
    TrimSizedCache();
}

void OffscreenRenderer::RasterQuad(const Command& c) {
    const Span sx = SpanOf(c.dst.x, c.dst.width);
    const Span sy = SpanOf(float(target_.height()) - (c.dst.y + c.dst.height), c.dst.height);
    const int x0 = std::max(clip_.x0, sx.first);
    const int x1 = std::min(clip_.x1, sx.first + sx.count);
    const int y0 = std::max(clip_.y0, sy.first);
    const int y1 = std::min(clip_.y1, sy.first + sy.count);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    const Color32 straight = Bytes(c.tint);
    // The picture is premultiplied, so the tint has to be as well for their product to stay
    // premultiplied.
    const Color32 tint = pixels::Premultiplied(straight);
    uint8_t* out = target_.data();
    const size_t stride = size_t(target_.width()) * 4;
    const int count = x1 - x0;
    const Premultiplied* image = c.image.get();
    if (!image) {
        for (int y = y0; y < y1; ++y) {
            pixels::BlendSolidRow(out + size_t(y) * stride + size_t(x0) * 4, tint, count);
        }
        return;
    }
    const bool white = tint == Color32{255, 255, 255, 255};
    const int tw = image->width;
    const int th = image->height;
    const size_t texStride = size_t(tw) * 4;
    // The whole drawn size decides, not the visible part, since a kept copy covers the full quad
    // and can serve any clip. The product is taken in 64 bits so that huge quads don't overflow.
    if (int64_t(sx.count) * int64_t(sy.count) <= kMaxSizedPixels) {
        // The phase is in the key and the position is not: a quad moved from x 10.25 to 50.25
        // finds the same copy. The tint is part of the key because it is baked into the pixels.
        const SizedKey key{c.version, c.uv, c.dst.width, c.dst.height, sx.phase, sy.phase, tint};
        auto [it, made] = sized_.try_emplace(key);
        SizedCopy& entry = it->second;
        if (made) {
            Samples(columns_, sx, 0, sx.count, c.uv.x, c.uv.width, c.dst.width, tw, 4);
            Samples(rows_, sy, 0, sy.count, c.uv.y, c.uv.height, c.dst.height, th, 1);
            // An untinted quad at the picture's own size needs no copy if each pixel samples its
            // own texel. A mirrored one has the same size but fails the column check and gets a
            // copy.
            entry.identity = white && sx.count == tw && sy.count == th;
            for (int i = 0; entry.identity && i < sx.count; ++i) {
                entry.identity = columns_[size_t(i)] == i * 4;
            }
            for (int i = 0; entry.identity && i < sy.count; ++i) {
                entry.identity = rows_[size_t(i)] == i;
            }
            if (!entry.identity) {
                entry.pixels.resize(size_t(sx.count) * size_t(sy.count) * 4);
                sizedBytes_ += entry.pixels.size();
                for (int r = 0; r < sy.count; ++r) {
                    const uint8_t* src = image->pixels.data() + size_t(rows_[size_t(r)]) * texStride;
                    uint8_t* d = entry.pixels.data() + size_t(r) * size_t(sx.count) * 4;
                    for (int i = 0; i < sx.count; ++i) {
                        std::memcpy(d + size_t(i) * 4, src + columns_[size_t(i)], 4);
                    }
                    if (!white) {
                        pixels::TintRow(d, d, tint, sx.count);
                    }
                }
                entry.runs.Build(entry.pixels.data(), sx.count, sy.count);
            }
        }
        // Also set on a reused copy, as TrimSizedCache goes by it.
        entry.lastUsed = rasterized_;
        const uint8_t* copy = entry.identity ? image->pixels.data() : entry.pixels.data();
        const pixels::RowRuns& runs = entry.identity ? image->runs : entry.runs;
        // This fits both sources: an identity entry has sx.count equal to the picture's width.
        const size_t copyStride = size_t(sx.count) * 4;
        for (int y = y0; y < y1; ++y) {
            runs.Draw(out + size_t(y) * stride + size_t(x0) * 4, copy + size_t(y - sy.first) * copyStride,
                      y - sy.first, x0 - sx.first, x1 - sx.first);
        }
        return;
    }
    // Too large to keep: sample the visible part row by row.
    Samples(columns_, sx, x0 - sx.first, x1 - sx.first, c.uv.x, c.uv.width, c.dst.width, tw, 4);
    Samples(rows_, sy, y0 - sy.first, y1 - sy.first, c.uv.y, c.uv.height, c.dst.height, th, 1);
    row_.resize(size_t(count) * 4);
    for (int y = y0; y < y1; ++y) {
        // Here the samples start at the visible part, so rows_ is indexed from y0, not from
        // sy.first as in the kept copy.
        const uint8_t* src = image->pixels.data() + size_t(rows_[size_t(y - y0)]) * texStride;
        for (int i = 0; i < count; ++i) {
            std::memcpy(row_.data() + size_t(i) * 4, src + columns_[size_t(i)], 4);
        }
        if (!white) {
            pixels::TintRow(row_.data(), row_.data(), tint, count);
        }
        pixels::BlendRow(out + size_t(y) * stride + size_t(x0) * 4, row_.data(), count);
    }
}

void OffscreenRenderer::RasterTriangle(const Premultiplied* image, const Vertex& a, const Vertex& b0,
                                       const Vertex& c0) {
    const float h = float(target_.height());
    // Top-left pixel space, wound so that the area is positive.
    const Vec2 pa{a.position.x, h - a.position.y};
    Vec2 pb{b0.position.x, h - b0.position.y};
    Vec2 pc{c0.position.x, h - c0.position.y};
    const Vertex* b = &b0;
    const Vertex* c = &c0;
    auto edge = [](Vec2 u, Vec2 v, float px, float py) { return (v.x - u.x) * (py - u.y) - (v.y - u.y) * (px - u.x); };
    float area = edge(pa, pb, pc.x, pc.y);
    // Positions and vertices are swapped together, or the weights would be applied to the wrong
    // corners.
    if (area < 0) {
        std::swap(pb, pc);
        std::swap(b, c);
        area = -area;
    }
    // A triangle squeezed to a line has no inside, and its area would be a divisor near 0 below.
    if (area < 1e-6f) {
        return;
    }
    // A pixel centre on an edge belongs to one of the two triangles sharing it: the edges running one
    // way own their centres, those running the other way do not.
    auto owns = [](Vec2 u, Vec2 v) { return v.y > u.y || (v.y == u.y && v.x > u.x); };
    const bool ownBC = owns(pb, pc), ownCA = owns(pc, pa), ownAB = owns(pa, pb);
    // Only pixels in both the triangle's box and the clip are visited, which keeps the writes
    // inside the target.
    const int x0 = std::max(clip_.x0, int(std::floor(std::min({pa.x, pb.x, pc.x}))));
    const int x1 = std::min(clip_.x1, int(std::ceil(std::max({pa.x, pb.x, pc.x}))));
    const int y0 = std::max(clip_.y0, int(std::floor(std::min({pa.y, pb.y, pc.y}))));
    const int y1 = std::min(clip_.y1, int(std::ceil(std::max({pa.y, pb.y, pc.y}))));
    const int tw = image ? image->width : 1;
    const int th = image ? image->height : 1;
    uint8_t* out = target_.data();
    const size_t stride = size_t(target_.width()) * 4;
    for (int y = y0; y < y1; ++y) {
        const float py = float(y) + 0.5f;
        for (int x = x0; x < x1; ++x) {
            const float px = float(x) + 0.5f;
            const float e0 = edge(pb, pc, px, py);
            const float e1 = edge(pc, pa, px, py);
            const float e2 = edge(pa, pb, px, py);
            if (e0 < 0 || e1 < 0 || e2 < 0 || (e0 == 0 && !ownBC) || (e1 == 0 && !ownCA) || (e2 == 0 && !ownAB)) {
                continue;
            }
            // e0 is measured from the edge opposite a, so w0 is the weight of a: 1 at that corner
            // and 0 on the far edge. The others follow in the same way.
            const float w0 = e0 / area, w1 = e1 / area, w2 = e2 / area;
            // Straight colours are mixed first and premultiplied afterwards.
            const Color32 colour = pixels::Premultiplied(Bytes({a.color.r * w0 + b->color.r * w1 + c->color.r * w2,
                                                                a.color.g * w0 + b->color.g * w1 + c->color.g * w2,
                                                                a.color.b * w0 + b->color.b * w1 + c->color.b * w2,
                                                                a.color.a * w0 + b->color.a * w1 + c->color.a * w2}));
            uint8_t s[4] = {colour.r, colour.g, colour.b, colour.a};
            if (image) {
                const float u = a.uv.x * w0 + b->uv.x * w1 + c->uv.x * w2;
                const float v = a.uv.y * w0 + b->uv.y * w1 + c->uv.y * w2;
                // A uv outside [0, 1] takes the edge texel, as it does for quads.
                const int tx = std::clamp(int(std::floor(u * float(tw))), 0, tw - 1);
                const int ty = std::clamp(int(std::floor(v * float(th))), 0, th - 1);
                const uint8_t* t = image->pixels.data() + (size_t(ty) * size_t(tw) + size_t(tx)) * 4;
                for (int k = 0; k < 4; ++k) {
                    s[k] = uint8_t(Mul255(t[k], s[k]));
                }
            }
            BlendPixel(out + size_t(y) * stride + size_t(x) * 4, s);
        }
    }
}

// Drops kept copies by age, counted in drawn frames. It runs after the drawing, when RasterQuad
// has marked the copies in use. A quad outside the repainted boxes is not marked, so its copy ages
// even while it is on screen.
void OffscreenRenderer::TrimSizedCache() {
    const bool overBudget = sizedBytes_ > kSizedBudgetBytes;
    // Within budget the map is walked once in 64 drawn frames, so a copy may outlive kSizedMaxAge
    // by up to 63 frames.
    if (!overBudget && rasterized_ % 64 != 0) {
        return;
    }
    for (auto it = sized_.begin(); it != sized_.end();) {
        const uint64_t age = rasterized_ - it->second.lastUsed;
        // Over budget, a copy not used in this very frame goes. Those just used stay, even if they
        // alone exceed the budget.
        if ((overBudget && age > 0) || age > kSizedMaxAge) {
            sizedBytes_ -= it->second.pixels.size();
            it = sized_.erase(it);
        } else {
            ++it;
        }
    }
}

// Builds a new texture from the last finished frame; commands queued since the last EndFrame are
// not in it.
std::shared_ptr<Texture> OffscreenRenderer::Capture() {
    return std::make_shared<Texture>(lastFrame_);
}

}  // namespace engine
