/*
 * Turns a list of points into a strip of textured quads, one per segment in STRETCH mode or
 * several per segment otherwise. The setters keep points finite and widths finite and
 * non-negative, and BuildMesh relies on that. DrawWorld rebuilds the mesh on each call and sends
 * it in batches that 16-bit indices can address, so the batch size used by both methods must stay
 * the same. WorldRenderer holds the line only while it is enabled.
 */
#include "engine/world2d/LineRenderer.hpp"

#include "engine/log/Log.hpp"
#include "engine/render/DrawContext.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/CanvasSystem.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A negative, NaN or infinite value gives the fallback, which the setters pass as the current
// width, so a bad call changes nothing. Larger values stop at 1.0e6.
float Width(float value, float fallback) {
    return std::isfinite(value) && value >= 0.0f ? std::min(value, 1.0e6f) : fallback;
}

bool Finite(Vec3 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The largest vertex count one indexed draw can address.
constexpr size_t BATCH_VERTICES = 65532;

}  // namespace

void LineRenderer::SetPositionCount(int count) {
    if (count > MAX_POINTS) {
        Log::Warning(fmt::format("LineRenderer on \"{}\": {} points asked, {} kept",
                                 gameObject() ? gameObject()->name() : "", count, MAX_POINTS));
    }
    // A negative count empties the line without a warning. Growing keeps the existing points and
    // adds default ones at the end.
    positions_.resize(size_t(std::clamp(count, 0, MAX_POINTS)));
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && size_t(index) < positions_.size() ? positions_[size_t(index)] : Vec3{};
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index >= 0 && size_t(index) < positions_.size() && Finite(position)) {
        positions_[size_t(index)] = position;
    }
}

void LineRenderer::SetPositions(std::span<const Vec3> positions) {
    if (positions.size() > size_t(MAX_POINTS)) {
        Log::Warning(fmt::format("LineRenderer on \"{}\": {} points asked, {} kept",
                                 gameObject() ? gameObject()->name() : "", positions.size(), MAX_POINTS));
    }
    positions_.resize(std::min(positions.size(), size_t(MAX_POINTS)));
    for (size_t i = 0; i < positions_.size(); ++i) {
        // A bad point becomes the default Vec3 instead of being dropped, so the later points keep
        // their indices. SetPosition differs: it leaves the old point in place.
        positions_[i] = Finite(positions[i]) ? positions[i] : Vec3{};
    }
}

void LineRenderer::SetStartWidth(float width) {
    startWidth_ = Width(width, startWidth_);
}

void LineRenderer::SetEndWidth(float width) {
    endWidth_ = Width(width, endWidth_);
}

void LineRenderer::SetWidthMultiplier(float value) {
    widthMultiplier_ = Width(value, widthMultiplier_);
}

void LineRenderer::SetTexture(std::shared_ptr<Texture> texture) {
    sprite_ = texture ? Sprite::FromTexture(std::move(texture)) : nullptr;
}

float LineRenderer::drawDepth() const {
    return gameObject()->transform().position().z;
}

void LineRenderer::BuildMesh(std::vector<Vertex>& vertices, std::vector<uint16_t>& indices) const {
    vertices.clear();
    indices.clear();
    const size_t n = positions_.size();
    if (n < 2) {
        return;
    }
    float total = 0.0f;
    // Only x and y count towards the length, as the strip is flat. The total has to be known
    // before any quad is built, because both the width and the stretched texture depend on the
    // share of the line already walked.
    for (size_t i = 1; i < n; ++i) {
        total += (positions_[i].xy() - positions_[i - 1].xy()).Length();
    }
    const Sprite* sprite = Material::SpriteOr(material_.get(), sprite_.get());
    const Rect uv = sprite ? sprite->uvRect() : Rect{0, 0, 1, 1};
    const Color color = Material::Tint(color_, material_.get());
    float walked = 0.0f;
    auto widthAt = [&](float distance) {
        // Width runs linearly over the whole line, not per segment: from 2 to 4 with multiplier 1,
        // halfway is 3. A line of no length keeps its start width.
        const float t = total > 0.0f ? distance / total : 0.0f;
        return (startWidth_ + (endWidth_ - startWidth_) * t) * widthMultiplier_;
    };
    // one quad from a to b, u running from u0 to u1 of the texture's region
    auto quad = [&](Vec2 a, Vec2 b, float wa, float wb, float u0, float u1) {
        const Vec2 d = b - a;
        const float length = d.Length();
        // A repeated point in STRETCH mode arrives here with length zero. It has no direction to
        // build a normal from, so it adds no quad.
        if (length <= 0.0f) {
            return;
        }
        // The direction turned a quarter to the left: (1, 0) gives (0, 1). The first two corners
        // are thus on the left side of the line, at the top of the texture region's v range start.
        const Vec2 normal{-d.y / length, d.x / length};
        // Indices restart with each batch. 65532 is a multiple of 4, so no quad straddles two
        // batches: quad 16383 starts at vertex 65532 and gets base 0 again.
        const auto base = uint16_t(vertices.size() % BATCH_VERTICES);
        const float ua = uv.x + uv.width * u0;
        const float ub = uv.x + uv.width * u1;
        vertices.push_back({a + normal * (wa * 0.5f), {ua, uv.y}, color});
        vertices.push_back({b + normal * (wb * 0.5f), {ub, uv.y}, color});
        vertices.push_back({b - normal * (wb * 0.5f), {ub, uv.y + uv.height}, color});
        vertices.push_back({a - normal * (wa * 0.5f), {ua, uv.y + uv.height}, color});
        for (uint16_t k : {0, 1, 2, 0, 2, 3}) {
            indices.push_back(uint16_t(base + k));
        }
    };
    for (size_t i = 1; i < n; ++i) {
        const Vec2 a = positions_[i - 1].xy();
        const Vec2 b = positions_[i].xy();
        const float length = (b - a).Length();
        if (textureMode_ == TextureMode::STRETCH) {
            quad(a, b, widthAt(walked), widthAt(walked + length), total > 0 ? walked / total : 0.0f,
                 total > 0 ? (walked + length) / total : 1.0f);
        } else {
            // square tiles: one per width of length, the last one cut short
            const float tile = std::max(widthAt(walked), 1e-4f);
            // With length 2.5 and tile 1 this gives 3 tiles of step 1, the last ending at 2.5 and
            // showing half the texture. The tile length comes from the width at the segment's
            // start and stays fixed along it, even where the line tapers.
            const int tiles = std::clamp(int(std::ceil(length / tile)), 1, MAX_TILES_PER_SEGMENT);
            // Once the tile limit is reached the step grows to length / MAX_TILES_PER_SEGMENT, so
            // the tiles stretch and still cover the whole segment.
            const float step = std::max(tile, length / float(MAX_TILES_PER_SEGMENT));
            for (int k = 0; k < tiles; ++k) {
                const float s0 = float(k) * step;
                const float s1 = std::min(length, s0 + step);
                const Vec2 p0 = a + (b - a) * (s0 / length);
                const Vec2 p1 = a + (b - a) * (s1 / length);
                quad(p0, p1, widthAt(walked + s0), widthAt(walked + s1), 0.0f, (s1 - s0) / step);
            }
        }
        walked += length;
    }
}

void LineRenderer::DrawWorld(Renderer& renderer, const Affine2D& worldToScreen) const {
    // The buffers are members, so their capacity carries over from one draw to the next.
    BuildMesh(vertices_, indices_);
    if (indices_.empty()) {
        return;
    }
    // World-space points need only the camera's matrix. Otherwise the points are local, and the
    // object's world matrix on the right applies first.
    const Affine2D m =
        useWorldSpace_ ? worldToScreen : worldToScreen * ui::CanvasSystem::WorldMatrixOf(gameObject());
    const DrawContext context(renderer, m, 1.0f);
    const Sprite* sprite = Material::SpriteOr(material_.get(), sprite_.get());
    const Texture* texture =
        sprite && sprite->texture && !sprite->texture->empty() ? sprite->texture.get() : nullptr;
    // draws of at most BATCH_VERTICES vertices, whose indices BuildMesh counted from each batch's start
    const size_t quads = vertices_.size() / 4;
    const size_t perBatch = BATCH_VERTICES / 4;
    // A batch holds 16383 quads, so 20000 quads go out as 16383 and then 3617. Each quad owns 4
    // vertices and 6 indices, which is why both spans can be cut by quad number.
    for (size_t first = 0; first < quads; first += perBatch) {
        const size_t count = std::min(perBatch, quads - first);
        context.DrawMesh(texture, std::span<const Vertex>(vertices_).subspan(first * 4, count * 4),
                         std::span<const uint16_t>(indices_).subspan(first * 6, count * 6));
    }
}

void LineRenderer::OnEnable() {
    WorldRenderer::Register(this);
}

void LineRenderer::OnDisable() {
    WorldRenderer::Unregister(this);
}

void LineRenderer::DescribeFields(FieldList<LineRenderer>& f) {
    f.Custom("positions", [](LineRenderer& l, const boost::json::value& v, FieldContext&) {
        if (!v.is_array()) {
            throw FieldError("expected an array of points");
        }
        const auto& array = v.get_array();
        // One point over the limit is kept on purpose: SetPositions then still sees too many and
        // logs its warning, while an oversized array isn't converted in full. The count in that
        // warning is therefore MAX_POINTS + 1, not the array's size.
        std::vector<Vec3> points(std::min(array.size(), size_t(MAX_POINTS) + 1));
        for (size_t i = 0; i < points.size(); ++i) {
            fields::ReadVec3(array[i], points[i]);
        }
        l.SetPositions(points);
    });
    // The widths go through their setters so that template values pass the same checks as values
    // set from code.
    f.Field("useWorldSpace", &LineRenderer::useWorldSpace_)
        .Field("startWidth", &LineRenderer::SetStartWidth)
        .Field("endWidth", &LineRenderer::SetEndWidth)
        .Field("widthMultiplier", &LineRenderer::SetWidthMultiplier)
        .Field("color", &LineRenderer::color_)
        .Field("sprite", &LineRenderer::sprite_)
        .Field("material", &LineRenderer::material_)
        .Field("textureMode", &LineRenderer::textureMode_)
        .Field("sortingLayerName", &LineRenderer::SetSortingLayerName)
        .Field("sortingOrder", &LineRenderer::SetSortingOrder);
}

}  // namespace engine
