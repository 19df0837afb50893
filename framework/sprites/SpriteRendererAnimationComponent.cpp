/*
 * Plays sprite frames on a renderer, fed either by a request to the atlas manager (SetUrl) or
 * directly by SetSprites and EnableAnimation. Both direct ways cancel the pending request and hand
 * the frames to TakeAndStart; SetSprites also picks a sorting layer and runs the stored action.
 * Animate is the coroutine that steps through the frames, and it reads stopAtSprite and the frame
 * actions on every step, so they can be changed while it runs.
 */
#include "framework/sprites/SpriteRendererAnimationComponent.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/Template.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/Label.hpp"
#include "framework/assets/SpriteAtlasManager.hpp"
#include "framework/sprites/AnimationRandom.hpp"
#include "framework/text/AbstractText.hpp"

#include <fmt/format.h>

void SpriteRendererAnimationComponent::DescribeFields(
    engine::FieldList<SpriteRendererAnimationComponent>& f) {
    f.Inherit<GraphicSpriteAnimation<engine::SpriteRenderer>>();
    f.Field("startDelay", &SpriteRendererAnimationComponent::startDelay)
        .Field("randomCircleDelayTime", &SpriteRendererAnimationComponent::randomCircleDelayTime)
        .Field("stopAtSprite", &SpriteRendererAnimationComponent::stopAtSprite)
        .Field("initLayer", &SpriteRendererAnimationComponent::initLayer);
}

void SpriteRendererAnimationComponent::Awake() {
    SpriteAnimationBase::Awake();
    if (!initLayer.empty()) {
        SetLayer(initLayer);
    }
}

void SpriteRendererAnimationComponent::SetUrl(const std::string& url, std::function<void()> newAction) {
    // Stored before the request, so it is in place even if the frames arrive during the call
    // below. Without an atlas manager it stays stored but is not run here.
    action = std::move(newAction);
    if (SpriteAtlasManager::Instance == nullptr) {
        engine::Log::Error("No sprite atlas manager to load " + url);
        return;
    }
    SpriteAtlasManager::Instance->GetAssetsFromAtlas(url, NewRequest());
}

void SpriteRendererAnimationComponent::SetSprites(Sprites sprites,
                                                  const std::shared_ptr<engine::Template>& labelTemplate) {
    CancelRequest();
    if (labelTemplate) {
        // Must come before TakeAndStart, which moves the frames away and would leave no count to
        // show.
        ShowDebugLabel(labelTemplate, sprites.size());
    }
    switch (TakeAndStart(std::move(sprites))) {
        case Shown::STILL:
            CheckAndSetLayer(LAYER_STATIC);
            break;
        case Shown::CYCLE:
            CheckAndSetLayer(LAYER_ANIM);
            break;
        case Shown::NOTHING:
            break;
    }
    // Reached for all three results, so the action also runs when there was nothing to show.
    ExecuteAction();
}

void SpriteRendererAnimationComponent::EnableAnimation(Sprites sprites, float delay) {
    CancelRequest();
    // Zero or a negative delay keeps the stored one. Unlike SetSprites, this path neither changes
    // the layer nor runs the action.
    if (delay > 0.0f) {
        startDelay = delay;
    }
    TakeAndStart(std::move(sprites));
}

void SpriteRendererAnimationComponent::StopAnimationAtSprite(int id) {
    // Frame 0 is a valid stop frame. The id is kept after the stop, so a later start ends at the
    // same frame unless the field is changed.
    if (id >= 0) {
        stopAtSprite = id;
        return;
    }
    StopAnimation();
}

void SpriteRendererAnimationComponent::AddAnimationAction(int frameId, std::function<void()> frameAction) {
    animationDelegates[frameId] = std::move(frameAction);
}

void SpriteRendererAnimationComponent::SetLayer(const std::string& layer) {
    // The name is stored only together with the renderer's change; without a renderer initLayer
    // keeps its old value.
    if (auto* renderer = FindGraphic()) {
        initLayer = layer;
        renderer->SetSortingLayerName(layer);
    }
}

void SpriteRendererAnimationComponent::CheckAndSetLayer(std::string_view layer) {
    auto* renderer = FindGraphic();
    // The first choice sticks: once a cycle has moved the renderer from "Default" to
    // "Prov_Object_Anim", a later still sprite no longer moves it to the static layer.
    if (renderer != nullptr && initLayer.empty() && renderer->sortingLayerName() == LAYER_DEFAULT) {
        renderer->SetSortingLayerName(std::string(layer));
    }
}

void SpriteRendererAnimationComponent::ShowDebugLabel(const std::shared_ptr<engine::Template>& labelTemplate,
                                                      size_t frameCount) {
    if (auto* old = text.Get()) {
        engine::Object::Destroy(old);  // one label per component, not one per frame set
    }
    auto* label = engine::TemplateLoader::Instantiate(*labelTemplate, gameObject());
    text = label;
    if (label == nullptr) {
        return;
    }
    // 12 frames with a timeDelta of 0.5 give "12, dt: 0.5".
    const std::string line = fmt::format("{}, dt: {}", frameCount, timeDelta);
    if (auto* wrapper = label->GetComponentInChildren<AbstractText>(true)) {
        wrapper->SetText(line);
    } else if (auto* plain = label->GetComponentInChildren<engine::ui::Label>(true)) {
        plain->SetText(line);
    }
}

void SpriteRendererAnimationComponent::RunFrameAction() {
    const auto found = animationDelegates.find(currentId());
    // An entry may hold an empty function, and calling one would throw.
    if (found != animationDelegates.end() && found->second) {
        auto frameAction = found->second;  // the action may change the table
        frameAction();
    }
}

engine::Task SpriteRendererAnimationComponent::Animate() {
    if (!ShowNextFrame()) {
        co_return;
    }
    co_await engine::WaitSeconds{startDelay};
    while (ShowNextFrame()) {
        RunFrameAction();
        // Tested after the frame's action, so the action of the stop frame still runs, and an
        // action that sets the current frame as the stop frame ends the cycle at once.
        if (stopAtSprite >= 0 && stopAtSprite == currentId()) {
            co_return;  // the stop frame stays
        }
        // circleDelay switches the pause on even when its length is random: 0.5 with
        // randomCircleDelayTime waits 0 to 3 seconds, not 0.5. The pause replaces the frame time
        // of the last frame and is not added to it.
        if (circleDelay > 0.0f && endCircle()) {
            co_await engine::WaitSeconds{
                randomCircleDelayTime ? AnimationRandom::Range(0.0f, RANDOM_CIRCLE_DELAY_MAX) : circleDelay};
        } else {
            co_await engine::WaitSeconds{timeDelta};
        }
    }
}
