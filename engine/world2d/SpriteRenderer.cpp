/*
 * Draws one sprite at its object's place in the world and reports the box it covers. localBounds
 * turns the sprite's pixels into local units around the pivot; bounds maps that box to the world,
 * while Draw maps it to the screen through a matrix composed from the parent chain. A material can
 * tint the picture and lay a grey copy over it. The component joins WorldRenderer when enabled and
 * leaves it when disabled.
 */
#include "engine/world2d/SpriteRenderer.hpp"

#include "engine/render/GrayscaleCache.hpp"

#include "engine/render/DrawContext.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/world2d/SortingLayers.hpp"
#include "engine/world2d/WorldRenderer.hpp"

#include <algorithm>

namespace engine {

void SpriteRenderer::SetSortingLayerName(std::string name) {
    sortingLayerName_ = std::move(name);
}

int SpriteRenderer::sortingLayerIndex() const {
    // Looked up again only when the name changed or no index is stored yet, which saves a search
    // by name on each call.
    if (resolvedIndex_ < 0 || resolvedName_ != sortingLayerName_) {
        resolvedName_ = sortingLayerName_;
        resolvedIndex_ = SortingLayers::IndexOf(sortingLayerName_);
    }
    return resolvedIndex_;
}

Rect SpriteRenderer::localBounds() const {
    if (!sprite_ || sprite_->pixelsPerUnit <= 0) {
        return {};
    }
    // A 64 by 32 pixel sprite at 32 pixels per unit with pivot (0.5, 0) gives {-1, 0, 2, 1}.
    const float w = sprite_->rect.width / sprite_->pixelsPerUnit;
    const float h = sprite_->rect.height / sprite_->pixelsPerUnit;
    return {-sprite_->pivot.x * w, -sprite_->pivot.y * h, w, h};
}

Rect SpriteRenderer::bounds() const {
    const Rect local = localBounds();
    const SceneObject* o = gameObject();
    if (!o) {
        return local;
    }
    // All four corners are mapped because rotation can make any of them the extreme; the result is
    // the upright box around the turned sprite.
    const Vec3 c[4] = {o->transform().TransformPoint({local.x, local.y, 0}),
                       o->transform().TransformPoint({local.x + local.width, local.y, 0}),
                       o->transform().TransformPoint({local.x, local.y + local.height, 0}),
                       o->transform().TransformPoint({local.x + local.width, local.y + local.height, 0})};
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const auto& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void SpriteRenderer::Draw(Renderer& renderer, const Affine2D& worldToScreen) const {
    const SceneObject* o = gameObject();
    if (!sprite_ || !o) {
        return;
    }
    // The object's world map, composed from the root down.
    Affine2D world;
    // Filled from the object upwards, then read backwards so that the root's map ends up
    // outermost. The fixed size saves an allocation per draw, and at most 64 levels are used.
    const SceneObject* chain[64];
    int depth = 0;
    for (const SceneObject* p = o; p && depth < 64; p = p->parent()) {
        chain[depth++] = p;
    }
    for (int i = depth - 1; i >= 0; --i) {
        const Transform& t = chain[i]->transform();
        world = world * Affine2D::TRS(t.localPosition.xy(), t.localRotation, t.localScale.xy());
    }
    const DrawContext context(renderer, worldToScreen * world, 1.0f);
    const Texture* texture = sprite_->texture.get();
    Rect uv{0, 0, 1, 1};
    if (texture && !texture->empty()) {
        const float tw = float(texture->width());
        const float th = float(texture->height());
        uv = {sprite_->rect.x / tw, sprite_->rect.y / th, sprite_->rect.width / tw,
              sprite_->rect.height / th};
    }
    // Moving the start to the far edge and negating the width reads the same region backwards: x
    // 0.25, width 0.5 becomes x 0.75, width -0.5.
    if (flipX_) {
        uv.x += uv.width;
        uv.width = -uv.width;
    }
    if (flipY_) {
        uv.y += uv.height;
        uv.height = -uv.height;
    }
    const Color color = Material::Tint(color_, material_.get());
    const float grayscale = material_ ? material_->grayscaleAmount() : 0.0f;
    // At full grey the colour picture is skipped. At 0.3 it is drawn whole, then the grey copy
    // goes over it with its alpha times 0.3.
    if (grayscale < 1.0f) {
        context.DrawRect(texture, localBounds(), uv, color);
    }
    if (grayscale > 0.0f) {
        // the grey copy over it at the grey-out's share
        Color grey = GrayscaleCache::Desaturate(color);
        grey.a *= grayscale;
        context.DrawRect(GrayscaleCache::Get(sprite_->texture).get(), localBounds(), uv, grey);
    }
}

void SpriteRenderer::OnEnable() {
    WorldRenderer::Register(this);
}

void SpriteRenderer::OnDisable() {
    WorldRenderer::Unregister(this);
}

void SpriteRenderer::DescribeFields(FieldList<SpriteRenderer>& f) {
    f.Field("sprite", &SpriteRenderer::sprite_)
        .Field("color", &SpriteRenderer::color_)
        .Field("material", &SpriteRenderer::material_)
        .Field("flipX", &SpriteRenderer::flipX_)
        .Field("flipY", &SpriteRenderer::flipY_)
        .Field("sortingLayerName", &SpriteRenderer::sortingLayerName_)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder_);
}

}  // namespace engine
