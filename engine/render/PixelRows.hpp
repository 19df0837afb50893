#pragma once
// Row kernels of the software renderer, on premultiplied RGBA8. Written as plain loops over whole rows
// so that the compiler vectorizes them; no branch per pixel.
#include "engine/render/Texture.hpp"

#include <cstdint>
#include <vector>

namespace engine::pixels {

// a*b/255 rounded, exact for bytes.
inline uint32_t Mul255(uint32_t a, uint32_t b) {
    const uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// count pixels of src "over" dst, both premultiplied.
void BlendRow(uint8_t* __restrict dst, const uint8_t* __restrict src, int count);
// One premultiplied colour over count pixels.
void BlendSolidRow(uint8_t* dst, Color32 premultiplied, int count);
// count pixels set to one colour with 32-bit stores.
void FillRow(uint8_t* dst, Color32 colour, int count);
// Straight alpha to premultiplied (src and dst may be the same).
void PremultiplyRow(uint8_t* dst, const uint8_t* src, int count);
// Premultiplied texels times a premultiplied tint (each channel scaled by its own byte).
void TintRow(uint8_t* dst, const uint8_t* src, Color32 tint, int count);
// Premultiplied back to straight alpha, in place (for frames that are not opaque).
void UnpremultiplyRow(uint8_t* row, int count);

// Where each row of a premultiplied image is transparent, opaque or in between, so drawing it skips and
// copies long stretches instead of blending them. Stretches too short to pay are blended.
class RowRuns {
public:
    enum class Kind : uint8_t { SKIP, COPY, BLEND };
    struct Run {
        int start = 0;
        int length = 0;
        Kind kind = Kind::BLEND;
    };

    void Build(const uint8_t* pixels, int width, int height);
    // Columns [from, to) of row `row` of the image (src, premultiplied) over dst (the column `from`).
    void Draw(uint8_t* dst, const uint8_t* srcRow, int row, int from, int to) const;

private:
    std::vector<int> firstRun_;  // per row, into runs_; one more at the end
    std::vector<Run> runs_;
};

// A straight-alpha colour as premultiplied bytes.
inline Color32 Premultiplied(Color32 c) {
    return {uint8_t(Mul255(c.r, c.a)), uint8_t(Mul255(c.g, c.a)), uint8_t(Mul255(c.b, c.a)), c.a};
}

}  // namespace engine::pixels
