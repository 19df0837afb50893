/*
 * Turns the live particles of the ParticleSystem found on the same object into quads. DrawWorld
 * looks that system up anew on each call, chooses the matrix by its simulation space, settles
 * picture and tint from sprite and material, and passes them to DrawParticles. That function snaps
 * quads to whole pixels under an axis-aligned matrix and leaves the mapping to the context
 * otherwise. OnEnable and OnDisable keep the registration with WorldRenderer in step with the
 * enabled state.
 */
#include "engine/world2d/ParticleSystemRenderer.hpp"

#include "engine/render/DrawContext.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/world2d/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void DrawParticles(const DrawContext& context, const ParticleSystem& system, const Sprite* sprite, Color tint) {
    const int n = system.particleCount();
    if (n == 0) {
        return;
    }
    // A sprite whose texture is unset or empty counts as no picture: the particle becomes a plain
    // square and uv falls back to the unit square, so a null sprite is never read.
    const Texture* texture = sprite && sprite->texture && !sprite->texture->empty() ? sprite->texture.get() : nullptr;
    const Rect uv = texture ? sprite->uvRect() : Rect{0, 0, 1, 1};
    const auto positions = system.positions();
    const auto sizes = system.sizes();
    const auto colors = system.colors();
    const Affine2D& m = context.matrix();
    Renderer& renderer = context.renderer();
    const float w = float(renderer.width());
    const float h = float(renderer.height());
    for (int i = 0; i < n; ++i) {
        const float s = sizes[size_t(i)];
        const Vec2 p = positions[size_t(i)];
        const Color c = colors[size_t(i)];
        Color color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * context.alpha()};
        // A turned or skewed quad has no whole-pixel screen rectangle, so the context maps it from
        // particle space; alpha is not stepped and the screen test is not made on this path.
        if (!m.AxisAligned()) {
            context.DrawRect(texture, {p.x - s * 0.5f, p.y - s * 0.5f, s, s}, uv, color);
            continue;
        }
        // Whole pixels and a few alpha steps: every particle of a size and fade draws the same picture,
        // so a renderer that keeps scaled copies keeps a handful instead of one per particle per frame.
        const Vec2 centre = m.Apply(p);
        // fabs because a mirrored axis has a negative scale; the floor of one pixel keeps tiny
        // particles visible. Size 0.5 at scale 37 gives 18.5, rounded to 19.
        const float side = std::max(1.0f, std::round(std::fabs(s * m.a)));
        const float sideY = std::max(1.0f, std::round(std::fabs(s * m.d)));
        const Rect dst{std::round(centre.x - side * 0.5f), std::round(centre.y - sideY * 0.5f), side, sideY};
        // Alpha 0.7 becomes 22/32 = 0.6875, and anything under 1/64 rounds to zero and is skipped
        // below.
        color.a = std::round(std::clamp(color.a, 0.0f, 1.0f) * 32.0f) / 32.0f;
        if (color.a <= 0.0f || dst.x > w || dst.y > h || dst.x + dst.width < 0 || dst.y + dst.height < 0) {
            continue;
        }
        renderer.DrawQuad(texture, dst, uv, color);
    }
}

void ParticleSystemRenderer::SetTexture(std::shared_ptr<Texture> texture) {
    sprite_ = texture ? Sprite::FromTexture(std::move(texture)) : nullptr;
}

ParticleSystem* ParticleSystemRenderer::System() const {
    return gameObject() ? gameObject()->GetComponent<ParticleSystem>() : nullptr;
}

bool ParticleSystemRenderer::HasSomethingToDraw() const {
    const ParticleSystem* system = System();
    return system && system->particleCount() > 0;
}

float ParticleSystemRenderer::drawDepth() const {
    return gameObject()->transform().position().z;
}

void ParticleSystemRenderer::DrawWorld(Renderer& renderer, const Affine2D& worldToScreen) const {
    const ParticleSystem* system = System();
    if (!system) {
        return;
    }
    const bool local = system->main().simulationSpace() == ParticleSystem::SimulationSpace::LOCAL;
    // The right-hand map applies first: local particles go through the system's object to the
    // world, then to the screen. World-space particles are already in world units.
    const DrawContext context(renderer, local ? worldToScreen * system->LocalToWorld() : worldToScreen, 1.0f);
    DrawParticles(context, *system, Material::SpriteOr(material_.get(), sprite_.get()),
                  Material::Tint(color_, material_.get()));
}

void ParticleSystemRenderer::OnEnable() {
    WorldRenderer::Register(this);
}

void ParticleSystemRenderer::OnDisable() {
    WorldRenderer::Unregister(this);
}

void ParticleSystemRenderer::DescribeFields(FieldList<ParticleSystemRenderer>& f) {
    f.Field("sprite", &ParticleSystemRenderer::sprite_)
        .Field("material", &ParticleSystemRenderer::material_)
        .Field("color", &ParticleSystemRenderer::color_)
        .Field("sortingLayerName", &ParticleSystemRenderer::SetSortingLayerName)
        .Field("sortingOrder", &ParticleSystemRenderer::SetSortingOrder);
}

}  // namespace engine
