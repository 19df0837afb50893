/*
 * Supplies the UI image form of the frame animation: it requests frames by address and sets the
 * timing of the cycle that the base starts and stops.
 */
#include "framework/sprites/SpriteAnimationComponent.hpp"

#include "engine/log/Log.hpp"
#include "framework/assets/SpritesArrayManager.hpp"

void SpriteAnimationComponent::SetUrl(const std::string& url, std::function<void()> newAction) {
    action = std::move(newAction);
    if (SpritesArrayManager::Instance == nullptr) {
        engine::Log::Error("No sprite array manager to load " + url);
        return;
    }
    SpritesArrayManager::Instance->GetAssetArray(url, NewRequest());
}

// Unlike the one-argument SetSprites, this does not run action.
void SpriteAnimationComponent::EnableAnimation(Sprites sprites) {
    CancelRequest();
    TakeAndStart(std::move(sprites));
}

void SpriteAnimationComponent::SetPreserveAspect(bool preserve) {
    if (auto* image = FindGraphic()) {
        image->SetPreserveAspect(preserve);
    }
}

void SpriteAnimationComponent::SetNativeSize() {
    if (auto* image = FindGraphic()) {
        image->SetNativeSize();
    }
}

engine::Task SpriteAnimationComponent::Animate() {
    while (ShowNextFrame()) {
        // With circleDelay 2 and timeDelta 0.2, frame 0 stays 2 seconds after each wrap and other
        // frames 0.2. Its first showing from index -1 is no wrap and also lasts 0.2.
        co_await engine::WaitSeconds{circleDelay > 0.0f && endCircle() ? circleDelay : timeDelta};
    }
}
