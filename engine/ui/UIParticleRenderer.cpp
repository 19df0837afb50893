/*
 * Draws an object's particles as a canvas graphic. The ParticleSystem is looked up again for each
 * draw, and nothing is drawn when it is missing or has no particles.
 */
#include "engine/ui/UIParticleRenderer.hpp"

#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/world2d/ParticleSystem.hpp"
#include "engine/world2d/ParticleSystemRenderer.hpp"

namespace engine::ui {

void UIParticleRenderer::SetTexture(std::shared_ptr<Texture> texture) {
    sprite_ = texture ? Sprite::FromTexture(std::move(texture)) : nullptr;
}

ParticleSystem* UIParticleRenderer::particleSystem() const {
    return gameObject() ? gameObject()->GetComponent<ParticleSystem>() : nullptr;
}

void UIParticleRenderer::OnDraw(const DrawContext& context, const GraphicDrawArgs&) {
    const ParticleSystem* system = particleSystem();
    if (!system || system->particleCount() == 0) {
        return;
    }
    if (system->main().simulationSpace() == ParticleSystem::SimulationSpace::LOCAL) {
        DrawParticles(context, *system, Material::SpriteOr(material_.get(), sprite_.get()), drawColor());
        return;
    }
    // Particles simulated outside LOCAL space don't follow the object's local axes, while
    // context.matrix() starts from them. The inverse of the object's world matrix therefore goes
    // on the right, where it applies first. A matrix without an inverse, such as one with zero
    // scale, draws nothing.
    Affine2D toLocal;
    if (!CanvasSystem::WorldMatrixOf(gameObject()).Invert(toLocal)) {
        return;
    }
    const DrawContext world(context.renderer(), context.matrix() * toLocal, context.alpha());
    DrawParticles(world, *system, Material::SpriteOr(material_.get(), sprite_.get()), drawColor());
}

void UIParticleRenderer::DescribeFields(FieldList<UIParticleRenderer>& f) {
    f.Inherit<Graphic>().Field("sprite", &UIParticleRenderer::sprite_);
}

}  // namespace engine::ui
