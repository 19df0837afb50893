/*
 * Runs one collection effect on top of a particle system and a text label. InitItems fills in the
 * amount and the icon and starts the text's fade-in; the particles are driven separately through
 * Emit, MoveToTarget and the arrival callback. The particle methods look the system up through
 * System() on each call and do nothing when it is missing.
 */
#include "base/base/CollectResourcesAnimationScript.hpp"

#include "engine/templates/FieldList.hpp"
#include "engine/world2d/ParticleSystem.hpp"
#include "engine/world2d/BoxCollider2D.hpp"
#include "framework/effects/ParticleToTarget.hpp"

#include <string>

namespace UI {

void CollectResourcesAnimationScript::DescribeFields(engine::FieldList<CollectResourcesAnimationScript>& f) {
    f.Field("particles", &CollectResourcesAnimationScript::particles)
        .Field("amountText", &CollectResourcesAnimationScript::amountText)
        .Field("material", &CollectResourcesAnimationScript::material)
        .Field("canvasGroup", &CollectResourcesAnimationScript::canvasGroup)
        .Field("spriteComponent", &CollectResourcesAnimationScript::spriteComponent);
}

engine::ParticleSystem* CollectResourcesAnimationScript::System() const {
    const auto* renderer = particles.Get();
    return renderer != nullptr ? renderer->particleSystem() : nullptr;
}

void CollectResourcesAnimationScript::Start() {
    // With continuous emission off, particles come from explicit Emit calls.
    if (auto* system = System()) {
        system->emission().SetEnabled(false);
    }
    inited = true;
}

void CollectResourcesAnimationScript::InitItems(const CollectResourcesResultView& view) {
    if (auto* text = amountText.Get()) {
        text->SetText("+" + std::to_string(view.amount));
    }
    if (!view.iconUrl.empty()) {
        if (auto* icon = spriteComponent.Get()) {
            // The icon may finish loading after this effect is destroyed, so the callback holds a
            // Ref and checks it instead of capturing this.
            engine::Ref<engine::Component> self(this);
            icon->SetUrl(view.iconUrl, [self] {
                auto* effect = static_cast<CollectResourcesAnimationScript*>(self.Get());
                auto* loader = effect != nullptr ? effect->spriteComponent.Get() : nullptr;
                // A failed or empty load leaves the earlier material and the renderer's sprite in
                // place.
                if (loader == nullptr || !loader->GetSprite()) {
                    return;
                }
                effect->material = loader->GetSprite();
                if (auto* renderer = effect->particles.Get()) {
                    renderer->SetSprite(effect->material);
                }
            });
        }
    }
    // The group is made fully opaque at once; the text fades in through its own colour alpha.
    SetCanvasAlpha(1.0f);
    StartTask(ShowAmountAnim());
}

void CollectResourcesAnimationScript::Emit(int count) {
    if (auto* system = System()) {
        system->Emit(count);
    }
}

void CollectResourcesAnimationScript::SetSimulationSpeed(float speed) {
    if (auto* system = System()) {
        system->main().SetSimulationSpeed(speed);
    }
}

void CollectResourcesAnimationScript::SetCanvasAlpha(float alpha) {
    if (auto* group = canvasGroup.Get()) {
        group->SetAlpha(alpha);
    }
}

void CollectResourcesAnimationScript::MoveToTarget(engine::SceneObject* target, float speed) {
    auto* system = System();
    if (system == nullptr || target == nullptr) {
        return;
    }
    // Each call adds another steering component to the particle object, while a collider already
    // on the target is reused, resized to 100 x 100 and turned into a trigger.
    auto* steer = system->gameObject()->AddComponent<ParticleToTarget>();
    steer->Target = target;
    steer->system = system;
    steer->speedModifier = speed;
    auto* box = target->GetComponent<engine::BoxCollider2D>();
    if (box == nullptr) {
        box = target->AddComponent<engine::BoxCollider2D>();
    }
    box->SetIsTrigger(true);
    box->SetSize({TRIGGER_SIZE, TRIGGER_SIZE});
    system->trigger().SetCollider(0, box);
}

int CollectResourcesAnimationScript::GetParticlesAmount() const {
    const auto* system = System();
    return system != nullptr ? system->particleCount() : -1;
}

// A later call replaces the earlier action. Without a particle system the action is dropped, and
// an empty one is accepted and skipped.
void CollectResourcesAnimationScript::SetOnTriggerEnterAction(std::function<void()> action) {
    if (auto* system = System()) {
        // once per report, however many particles arrived in that frame
        system->onParticleTrigger = [action = std::move(action)](int) {
            if (action) {
                action();
            }
        };
    }
}

void CollectResourcesAnimationScript::SetTextAlpha(float alpha) {
    if (auto* text = amountText.Get()) {
        engine::Color c = text->color();
        c.a = alpha;
        text->SetColor(c);
    }
}

// Adds 0.05 a frame, about twenty steps, so the duration follows the frame rate. The last value
// set stays below 1.
engine::Task CollectResourcesAnimationScript::ShowAmountAnim() {
    float alpha = 0.0f;
    SetTextAlpha(alpha);
    while (alpha + 0.05f < 1.0f) {
        alpha += 0.05f;
        SetTextAlpha(alpha);
        co_await engine::NextFrame{};
    }
}

engine::Task CollectResourcesAnimationScript::HideAmountAnim() {
    float alpha = 1.0f;
    while (alpha > 0.0f) {
        alpha -= 0.05f;
        // Repeated subtraction can end slightly below zero, so the value shown is held at 0.
        SetTextAlpha(alpha > 0.0f ? alpha : 0.0f);
        co_await engine::NextFrame{};
    }
}

}  // namespace UI
