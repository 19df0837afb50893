/*
 * Handles rows of four-byte pixels whose colour is already scaled by their alpha. PremultiplyRow
 * and TintRow prepare texels, FillRow, BlendSolidRow and BlendRow put them on a target row, and
 * UnpremultiplyRow turns a finished row back to straight alpha. RowRuns saves blending work: Build
 * scans an image once, and Draw then replays one row of that result on any span of columns. Draw
 * trusts the recorded runs, so Build has to run again whenever the pixels change.
 */
#include "engine/render/PixelRows.hpp"

#include <algorithm>
#include <cstring>

namespace engine::pixels {

// Needs premultiplied input: with no source channel above its alpha, the sum stays within 255,
// while straight-alpha texels could wrap the byte. For example, source 100 at alpha 128 over 200
// gives 100 + 100 = 200.
void BlendRow(uint8_t* __restrict dst, const uint8_t* __restrict src, int count) {
    for (int i = 0; i < count; ++i) {
        const uint32_t inv = 255u - src[4 * i + 3];
        for (int c = 0; c < 4; ++c) {
            dst[4 * i + c] = uint8_t(src[4 * i + c] + Mul255(dst[4 * i + c], inv));
        }
    }
}

void BlendSolidRow(uint8_t* dst, Color32 p, int count) {
    if (p.a == 255) {
        FillRow(dst, p, count);
        return;
    }
    const uint8_t s[4] = {p.r, p.g, p.b, p.a};
    const uint32_t inv = 255u - p.a;
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < 4; ++c) {
            dst[4 * i + c] = uint8_t(s[c] + Mul255(dst[4 * i + c], inv));
        }
    }
}

void FillRow(uint8_t* dst, Color32 colour, int count) {
    const uint8_t bytes[4] = {colour.r, colour.g, colour.b, colour.a};
    uint32_t word = 0;
    std::memcpy(&word, bytes, 4);
    for (int i = 0; i < count; ++i) {
        std::memcpy(dst + 4 * i, &word, 4);
    }
}

void PremultiplyRow(uint8_t* dst, const uint8_t* src, int count) {
    for (int i = 0; i < count; ++i) {
        const uint32_t a = src[4 * i + 3];
        for (int c = 0; c < 3; ++c) {
            dst[4 * i + c] = uint8_t(Mul255(src[4 * i + c], a));
        }
        dst[4 * i + 3] = uint8_t(a);
    }
}

void TintRow(uint8_t* dst, const uint8_t* src, Color32 tint, int count) {
    const uint8_t t[4] = {tint.r, tint.g, tint.b, tint.a};
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < 4; ++c) {
            dst[4 * i + c] = uint8_t(Mul255(src[4 * i + c], t[c]));
        }
    }
}

void UnpremultiplyRow(uint8_t* row, int count) {
    for (int i = 0; i < count; ++i) {
        uint8_t* p = row + 4 * i;
        const uint32_t a = p[3];
        // Alpha 0 would divide by zero, and alpha 255 leaves the channels as they are.
        if (a == 0 || a == 255) {
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            // Adding a / 2 rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 =
            // 128.
            const uint32_t v = (p[c] * 255u + a / 2) / a;
            p[c] = uint8_t(v > 255 ? 255 : v);
        }
    }
}

namespace {
// A skip or copy shorter than this is cheaper blended than split off.
constexpr int kMinRun = 16;
}  // namespace

void RowRuns::Build(const uint8_t* pixels, int width, int height) {
    firstRun_.assign(size_t(height) + 1, 0);
    runs_.clear();
    for (int y = 0; y < height; ++y) {
        firstRun_[size_t(y)] = int(runs_.size());
        const uint8_t* row = pixels + size_t(y) * size_t(width) * 4;
        int x = 0;
        while (x < width) {
            const uint8_t a = row[4 * x + 3];
            const Kind kind = a == 0 ? Kind::SKIP : a == 255 ? Kind::COPY : Kind::BLEND;
            int end = x + 1;
            while (end < width) {
                const uint8_t b = row[4 * end + 3];
                if ((b == 0 ? Kind::SKIP : b == 255 ? Kind::COPY : Kind::BLEND) != kind) {
                    break;
                }
                ++end;
            }
            // Blending gives the same pixels as skipping or copying, so a short run can change
            // kind freely. With 5 translucent, 10 opaque and 5 translucent pixels, the row ends as
            // one BLEND run of 20.
            const Kind kept = (kind != Kind::BLEND && end - x < kMinRun) ? Kind::BLEND : kind;
            const size_t rowFirst = size_t(firstRun_[size_t(y)]);
            // The rowFirst test stops a run from joining the last one of the row above.
            if (kept == Kind::BLEND && runs_.size() > rowFirst && runs_.back().kind == Kind::BLEND) {
                runs_.back().length += end - x;
            } else {
                runs_.push_back({x, end - x, kept});
            }
            x = end;
        }
    }
    firstRun_[size_t(height)] = int(runs_.size());
}

void RowRuns::Draw(uint8_t* dst, const uint8_t* srcRow, int row, int from, int to) const {
    const int first = firstRun_[size_t(row)];
    const int last = firstRun_[size_t(row) + 1];
    for (int i = first; i < last; ++i) {
        const Run& r = runs_[size_t(i)];
        const int a = std::max(from, r.start);
        const int b = std::min(to, r.start + r.length);
        if (a >= b) {
            continue;
        }
        // dst begins at column from but srcRow at column 0, hence the two offsets. With from 10
        // and a run starting at 20, d is 10 pixels in and s is 20.
        uint8_t* d = dst + size_t(a - from) * 4;
        const uint8_t* s = srcRow + size_t(a) * 4;
        switch (r.kind) {
            case Kind::SKIP:
                break;
            case Kind::COPY:
                std::memcpy(d, s, size_t(b - a) * 4);
                break;
            case Kind::BLEND:
                BlendRow(d, s, b - a);
                break;
        }
    }
}

}  // namespace engine::pixels
