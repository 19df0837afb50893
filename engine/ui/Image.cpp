/*
 * Draws a sprite, or a plain coloured area without one, and answers hit tests on it. OnDraw
 * chooses the passes, normal colour and a grey copy, and sets greyPass_ so that DrawTexture
 * supplies the matching texture. Each pass goes through DrawOnce, which fits the rectangle, picks
 * a drawing method by type_ and falls back to one stretched rectangle when slicing or tiling does
 * not apply. Drawing and hit testing share Shown() and DrawnRect, so they agree on sprite and
 * area. Positions have y pointing up while texture coordinates run down, hence the flips in v.
 */
#include "engine/ui/Image.hpp"

#include "engine/render/GrayscaleCache.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::ui {

namespace {

constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

// Where a ray from c at the angle leaves the unit square.
Vec2 RayToSquareEdge(Vec2 c, float degrees) {
    const Vec2 d{std::cos(degrees * kDeg), std::sin(degrees * kDeg)};
    // t becomes the distance to the nearest side the ray heads for. Near-zero components are
    // skipped to avoid dividing by them; sine and cosine are never both that small, so one axis at
    // least sets t. From (0.5, 0.5) at 45 degrees, both axes give about 0.707 and the ray ends at
    // (1, 1).
    float t = 1e9f;
    if (d.x > 1e-6f) {
        t = std::min(t, (1 - c.x) / d.x);
    } else if (d.x < -1e-6f) {
        t = std::min(t, -c.x / d.x);
    }
    if (d.y > 1e-6f) {
        t = std::min(t, (1 - c.y) / d.y);
    } else if (d.y < -1e-6f) {
        t = std::min(t, -c.y / d.y);
    }
    // Removes rounding errors that would put the point slightly outside the square.
    return {std::clamp(c.x + d.x * t, 0.0f, 1.0f), std::clamp(c.y + d.y * t, 0.0f, 1.0f)};
}

// Pivot and arc of a radial fill, in a unit square with y up. The range is unsigned; DrawRadial
// applies the direction.
struct RadialSetup {
    Vec2 center;
    float start;  // degrees, counter-clockwise from +x, for a clockwise fill
    float range;  // degrees covered by a full fill
};

RadialSetup Radial(Image::FillMethod method, int origin) {
    // SetFillOrigin stores any integer, so the clamp keeps the table index valid.
    origin = std::clamp(origin, 0, 3);
    if (method == Image::FillMethod::RADIAL_90) {
        // Rows follow Origin90. Row 0 pivots at the bottom-left corner and sweeps clockwise from
        // 90 degrees, straight up, to 0, along the bottom edge.
        static constexpr RadialSetup table[] = {
            {{0, 0}, 90, 90}, {{0, 1}, 0, 90}, {{1, 1}, -90, 90}, {{1, 0}, 180, 90}};
        return table[origin];
    }
    if (method == Image::FillMethod::RADIAL_180) {
        static constexpr RadialSetup table[] = {
            {{0.5f, 0}, 180, 180}, {{0, 0.5f}, 90, 180}, {{0.5f, 1}, 0, 180}, {{1, 0.5f}, -90, 180}};
        return table[origin];
    }
    // Rows follow Origin360: the pivot stays in the middle and only the starting direction
    // changes, with -90 pointing at the bottom.
    static constexpr RadialSetup table[] = {
        {{0.5f, 0.5f}, -90, 360}, {{0.5f, 0.5f}, 0, 360}, {{0.5f, 0.5f}, 90, 360}, {{0.5f, 0.5f}, 180, 360}};
    return table[origin];
}

}  // namespace

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (!sprite_) {
        return;
    }
    RectTransform* rt = rectTransform();
    // With both anchors at one point, the size delta alone gives the size. The size comes from
    // sprite_, so an override sprite has no effect here; 64 pixels with a multiplier of 2 become
    // 32 units.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(
        {sprite_->rect.width / pixelsPerUnitMultiplier_, sprite_->rect.height / pixelsPerUnitMultiplier_});
}

Rect Image::SpriteUv() const {
    const Sprite* sp = Shown();
    // Without a usable texture the full range is returned before anything is divided by the
    // texture size. Otherwise a sprite at x 64, 32 wide, in a 256-pixel texture gets u 0.25 and
    // width 0.125.
    if (!sp || !sp->texture || sp->texture->empty()) {
        return {0, 0, 1, 1};
    }
    const float w = float(sp->texture->width());
    const float h = float(sp->texture->height());
    return {sp->rect.x / w, sp->rect.y / h, sp->rect.width / w, sp->rect.height / h};
}

Rect Image::DrawnRect(Rect rect) const {
    const Sprite* sp = Shown();
    if (!preserveAspect_ || !sp || sp->rect.width <= 0 || sp->rect.height <= 0 || rect.width <= 0 ||
        rect.height <= 0) {
        return rect;
    }
    const float spriteRatio = sp->rect.width / sp->rect.height;
    const float rectRatio = rect.width / rect.height;
    const RectTransform* rt = RectTransform::Find(gameObject());
    const Vec2 pivot = rt ? rt->pivot() : Vec2{0.5f, 0.5f};
    // The relatively wider sprite keeps the full width and loses height; otherwise width gives
    // way. A 200 by 100 sprite in a 100 by 100 rectangle becomes 50 high, and the pivot divides
    // the free 50: pivot.y 0.5 moves it up by 25, 0 leaves it at the bottom.
    if (spriteRatio > rectRatio) {
        const float h = rect.width / spriteRatio;
        rect.y += (rect.height - h) * pivot.y;
        rect.height = h;
    } else {
        const float w = rect.height * spriteRatio;
        rect.x += (rect.width - w) * pivot.x;
        rect.width = w;
    }
    return rect;
}

const Texture* Image::DrawTexture() const {
    const Sprite* sp = Shown();
    if (!sp) {
        return nullptr;
    }
    return greyPass_ ? grey_.get() : sp->texture.get();
}

void Image::OnDraw(const DrawContext& context, const GraphicDrawArgs& args) {
    const float grayscale = drawGrayscale();
    if (grayscale <= 0.0f) {
        DrawOnce(context, args, drawColor());
        return;
    }
    // the picture as it is, then its grey copy over it at the grey-out's share
    const Sprite* sp = Shown();
    // The member holds a reference to the grey copy while DrawTexture hands out a raw pointer to
    // it.
    grey_ = sp ? GrayscaleCache::Get(sp->texture) : nullptr;
    Color grey = GrayscaleCache::Desaturate(drawColor());
    // A partial grey-out needs the coloured picture underneath: at 0.3 the grey copy is laid over
    // it with its alpha scaled by 0.3. At 1 or more the coloured pass is skipped.
    if (grayscale < 1.0f) {
        DrawOnce(context, args, drawColor());
        grey.a *= grayscale;
    }
    greyPass_ = true;
    DrawOnce(context, args, grey);
    // Must be reset, or the next coloured pass would pick the grey texture.
    greyPass_ = false;
}

void Image::DrawOnce(const DrawContext& context, const GraphicDrawArgs& args, Color color) {
    const Sprite* sp = Shown();
    const Rect rect = DrawnRect(args.rect);
    const Texture* texture = DrawTexture();
    // A break leads to the stretched draw below, a return means the type has dealt with the image.
    // FILLED returns in every case, so an empty fill shows nothing instead of the whole sprite.
    switch (type_) {
        case Type::SLICED:
            if (sp && sp->hasBorder()) {
                DrawSliced(context, rect, color);
                return;
            }
            break;
        case Type::FILLED:
            DrawFilled(context, rect, color);
            return;
        case Type::TILED:
            if (sp && DrawTiled(context, rect, color)) {
                return;
            }
            break;
        case Type::SIMPLE:
            break;
    }
    context.DrawRect(texture, rect, SpriteUv(), color);
}

void Image::DrawSliced(const DrawContext& context, Rect rect, Color color) const {
    // Shown() must not be null here; DrawOnce checks that before calling.
    const Sprite* sp = Shown();
    const Texture* texture = DrawTexture();
    const Rect uv = SpriteUv();
    const Vec2 px = sp->size();
    // Borders in canvas units, shrunk together when the rectangle is smaller than both borders.
    float l = sp->borderLeft / pixelsPerUnitMultiplier_;
    float r = sp->borderRight / pixelsPerUnitMultiplier_;
    float b = sp->borderBottom / pixelsPerUnitMultiplier_;
    float t = sp->borderTop / pixelsPerUnitMultiplier_;
    // Borders of 30 and 10 in a width of 20 give k 0.5, so they become 15 and 5 and the middle
    // column has no width and is skipped. The texture coordinates still use the full borders, so
    // the corners are squeezed, not cropped.
    if (l + r > rect.width && l + r > 0) {
        const float k = rect.width / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > rect.height && b + t > 0) {
        const float k = rect.height / (b + t);
        b *= k;
        t *= k;
    }
    const float xs[4] = {rect.x, rect.x + l, rect.x + rect.width - r, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + b, rect.y + rect.height - t, rect.y + rect.height};
    // uv: x left to right, y from the top of the sprite region down.
    const float us[4] = {uv.x, uv.x + uv.width * sp->borderLeft / px.x,
                         uv.x + uv.width * (1 - sp->borderRight / px.x), uv.x + uv.width};
    // Listed bottom to top to match ys, so the values fall as iy grows. That is why the draw below
    // starts at vs[iy + 1] and takes vs[iy] - vs[iy + 1] as a positive height.
    const float vs[4] = {uv.y + uv.height, uv.y + uv.height * (1 - sp->borderBottom / px.y),
                         uv.y + uv.height * sp->borderTop / px.y, uv.y};
    for (int iy = 0; iy < 3; ++iy) {
        for (int ix = 0; ix < 3; ++ix) {
            if (ix == 1 && iy == 1 && !fillCenter_) {
                continue;
            }
            const Rect part{xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]};
            if (part.width <= 0 || part.height <= 0) {
                continue;
            }
            context.DrawRect(texture, part, {us[ix], vs[iy + 1], us[ix + 1] - us[ix], vs[iy] - vs[iy + 1]},
                             color);
        }
    }
}

bool Image::DrawTiled(const DrawContext& context, Rect rect, Color color) const {
    const Sprite* sp = Shown();
    const Vec2 px = sp->size();
    const float tw = px.x / pixelsPerUnitMultiplier_;
    const float th = px.y / pixelsPerUnitMultiplier_;
    // Written as negated comparisons so that a NaN tile size is rejected too. A zero step would
    // keep the loops below from ending.
    if (!(tw > 0.0f) || !(th > 0.0f) || rect.width <= 0.0f || rect.height <= 0.0f) {
        return false;
    }
    const float columns = std::ceil(rect.width / tw);
    const float rows = std::ceil(rect.height / th);
    // The product is compared as a float, so a huge count cannot overflow an int. Tiles of 16 over
    // 1600 by 1600 would need 10000 draws, above the limit.
    if (columns * rows > static_cast<float>(MAX_TILES)) {
        return false;  // too fine to tile: stretched instead of thousands of draws
    }
    const Texture* texture = DrawTexture();
    const Rect uv = SpriteUv();
    // from the bottom-left corner; the last column and row are cut to the rectangle
    for (float y = rect.y; y < rect.y + rect.height; y += th) {
        const float h = std::min(th, rect.y + rect.height - y);
        // A cut row keeps the lower part of the sprite, since tiling starts at the bottom. Tiles
        // 40 high in a height of 100 make rows of 40, 40 and 20; the last has fy 0.5, so v starts
        // halfway down the sprite.
        const float fy = h / th;
        for (float x = rect.x; x < rect.x + rect.width; x += tw) {
            const float w = std::min(tw, rect.x + rect.width - x);
            const float fx = w / tw;
            context.DrawRect(texture, {x, y, w, h},
                             {uv.x, uv.y + uv.height * (1.0f - fy), uv.width * fx, uv.height * fy}, color);
        }
    }
    return true;
}

void Image::DrawFilled(const DrawContext& context, Rect rect, Color color) const {
    if (fillAmount_ <= 0.0f) {
        return;
    }
    const Texture* texture = DrawTexture();
    Rect uv = SpriteUv();
    if (fillMethod_ == FillMethod::HORIZONTAL) {
        // Rectangle and texture region are cut by the same share, so the picture is uncovered
        // rather than squeezed. An origin other than RIGHT fills from the left.
        const float w = rect.width * fillAmount_;
        const float uw = uv.width * fillAmount_;
        if (fillOrigin_ == static_cast<int>(OriginHorizontal::RIGHT)) {
            context.DrawRect(texture, {rect.x + rect.width - w, rect.y, w, rect.height},
                             {uv.x + uv.width - uw, uv.y, uw, uv.height}, color);
        } else {
            context.DrawRect(texture, {rect.x, rect.y, w, rect.height}, {uv.x, uv.y, uw, uv.height}, color);
        }
        return;
    }
    if (fillMethod_ == FillMethod::VERTICAL) {
        const float h = rect.height * fillAmount_;
        const float vh = uv.height * fillAmount_;
        // Filling from the top keeps the start of the v range, because v runs down. Filling from
        // the bottom skips the hidden share first: at 0.25, v starts three quarters of the way
        // down.
        if (fillOrigin_ == static_cast<int>(OriginVertical::TOP)) {
            context.DrawRect(texture, {rect.x, rect.y + rect.height - h, rect.width, h},
                             {uv.x, uv.y, uv.width, vh}, color);
        } else {
            context.DrawRect(texture, {rect.x, rect.y, rect.width, h},
                             {uv.x, uv.y + uv.height - vh, uv.width, vh}, color);
        }
        return;
    }
    // A complete radial fill is just the rectangle, so DrawRadial deals with partial arcs only.
    if (fillAmount_ >= 1.0f) {
        context.DrawRect(texture, rect, uv, color);
        return;
    }
    DrawRadial(context, rect, color);
}

void Image::DrawRadial(const DrawContext& context, Rect rect, Color color) const {
    // Builds a triangle fan around the pivot in the unit square and maps it to the rectangle at
    // the end. For RADIAL_360, origin 0, clockwise at 0.25, the sweep is 90 from -90: the arc runs
    // from bottom centre to left centre with corner (0, 0) at 45 between them, giving two
    // triangles over the lower-left quarter.
    const RadialSetup setup = Radial(fillMethod_, fillOrigin_);
    const float sweep = setup.range * fillAmount_;
    // Clockwise runs from start downwards; counter-clockwise from the other end of the range upwards.
    const float from = fillClockwise_ ? setup.start : setup.start - setup.range;
    const float dir = fillClockwise_ ? -1.0f : 1.0f;
    // Boundary points: the two ends of the arc and every square corner inside it, in angle order.
    Vec2 points[8];
    float angles[8];
    int n = 0;
    // Inserts in order of the angle travelled from the start. The fan joins neighbouring points,
    // so a corner out of order would make triangles overlap.
    auto add = [&](Vec2 p, float along) {
        int i = n++;
        while (i > 0 && angles[i - 1] > along) {
            points[i] = points[i - 1];
            angles[i] = angles[i - 1];
            --i;
        }
        points[i] = p;
        angles[i] = along;
    };
    add(RayToSquareEdge(setup.center, from), 0.0f);
    add(RayToSquareEdge(setup.center, from + dir * sweep), sweep);
    const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Vec2& c : corners) {
        const Vec2 d = c - setup.center;
        // A corner that is itself the pivot, as with RADIAL_90, has no direction from it.
        if (d.Length() < 1e-5f) {
            continue;
        }
        float a = std::atan2(d.y, d.x) / kDeg;
        float along = (a - from) * dir;
        // fmod keeps the sign of its input, so adding 360 and repeating brings the angle into one
        // positive turn: -90 becomes 270.
        along = std::fmod(std::fmod(along, 360.0f) + 360.0f, 360.0f);
        // The margin drops corners that coincide with an arc end, which is already in the list.
        if (along > 1e-3f && along < sweep - 1e-3f) {
            add(c, along);
        }
    }
    const Rect uv = SpriteUv();
    const Texture* texture = DrawTexture();
    auto vertex = [&](Vec2 p) {
        return Vertex{{rect.x + p.x * rect.width, rect.y + p.y * rect.height},
                      {uv.x + p.x * uv.width, uv.y + (1 - p.y) * uv.height},
                      color};
    };
    // Two ends and at most four corners make n no more than 6, so at most 7 vertices and 15
    // indices are used.
    Vertex vertices[9];
    uint16_t indices[21];
    vertices[0] = vertex(setup.center);
    for (int i = 0; i < n; ++i) {
        vertices[i + 1] = vertex(points[i]);
    }
    int k = 0;
    // Boundary point i sits at vertex i + 1 because the pivot takes vertex 0; n points give n - 1
    // triangles.
    for (int i = 1; i < n; ++i) {
        indices[k++] = 0;
        indices[k++] = uint16_t(i);
        indices[k++] = uint16_t(i + 1);
    }
    context.DrawMesh(texture, std::span<const Vertex>(vertices, size_t(n + 1)),
                     std::span<const uint16_t>(indices, size_t(k)));
}

bool Image::HitTest(Vec2 local, Rect rect) const {
    const Sprite* sp = Shown();
    const Rect drawn = DrawnRect(rect);
    // Tests the drawn area, so the bands left empty by aspect keeping do not take pointers.
    if (!drawn.Contains(local)) {
        return false;
    }
    if (alphaHitTestMinimumThreshold_ <= 0.0f || !sp || !sp->texture || sp->texture->empty() ||
        drawn.width <= 0 || drawn.height <= 0) {
        return true;
    }
    const float fx = (local.x - drawn.x) / drawn.width;
    const float fy = (local.y - drawn.y) / drawn.height;
    // Maps the point to a texel, flipping y. For a 32 by 32 sprite at (64, 0), fx 0.5 and fy 0.25
    // give texel (80, 24). At fy 0 the row is one past the sprite's last, and the min below keeps
    // it inside the texture.
    const int tx = int(sp->rect.x + fx * sp->rect.width);
    const int ty = int(sp->rect.y + (1 - fy) * sp->rect.height);
    const Color32 texel = sp->texture->GetPixel(std::min(tx, sp->texture->width() - 1),
                                                std::min(ty, sp->texture->height() - 1));
    // With a threshold of 0.5, alpha 127 lets the pointer through and 128 takes it.
    return float(texel.a) / 255.0f >= alphaHitTestMinimumThreshold_;
}

void Image::CollectParts(UiParts& parts) {
    Graphic::CollectParts(parts);
    // Lists the image as a layout element too, so its preferred size can be reached through the
    // parts.
    parts.layoutElements.push_back(this);
}

void Image::DescribeFields(FieldList<Image>& f) {
    // fillAmount and pixelsPerUnitMultiplier go through their setters, so loaded values get the
    // same limits as those set in code: 0 to 1, and at least 0.01, which keeps the divisions by
    // the multiplier valid.
    f.Inherit<Graphic>()
        .Field("sprite", &Image::sprite_)
        .Field("imageType", &Image::type_)  // "type" names the component
        .Field("fillMethod", &Image::fillMethod_)
        .Field("fillAmount", &Image::SetFillAmount)
        .Field("fillClockwise", &Image::fillClockwise_)
        .Field("fillOrigin", &Image::fillOrigin_)
        .Field("fillCenter", &Image::fillCenter_)
        .Field("preserveAspect", &Image::preserveAspect_)
        .Field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold_)
        .Field("pixelsPerUnitMultiplier", &Image::SetPixelsPerUnitMultiplier);
}

}  // namespace engine::ui
