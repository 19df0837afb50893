#pragma once
// Cycles sprite frames on the 2D sprite renderer of its object, for the map's objects, marches and battles:
// frames from a sprite atlas by asset address (SpriteAtlasManager), 24 a second unless set, with an
// optional delay after the first frame, a pause after each cycle (fixed, or random up to 3 s), a frame to
// stop at and actions run when given frames show. A still sprite goes on the static map layer and a cycle
// on the animated one, unless a layer was set.
#include "engine/world2d/SpriteRenderer.hpp"
#include "framework/sprites/GraphicSpriteAnimation.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Template;
}

class SpriteRendererAnimationComponent : public GraphicSpriteAnimation<engine::SpriteRenderer> {
public:
    static constexpr std::string_view LAYER_STATIC = "Prov_Object_Static";
    static constexpr std::string_view LAYER_ANIM = "Prov_Object_Anim";
    static constexpr std::string_view LAYER_ANIM_MOVING = "Prov_Object_Anim_Moving";
    static constexpr std::string_view LAYER_DEFAULT = "Default";
    // Random pauses between cycles last up to this many seconds.
    static constexpr float RANDOM_CIRCLE_DELAY_MAX = 3.0f;

    // Seconds the first frame stays when a cycle starts.
    float startDelay = 0.0f;
    // The pause after each cycle (when circleDelay is set) is random instead.
    bool randomCircleDelayTime = false;
    // The frame the cycle stops at; -1: none.
    int stopAtSprite = -1;
    // Frame index to the action run when that frame shows.
    std::map<int, std::function<void()>> animationDelegates;
    // The debug label made by SetSprites, if any.
    engine::Ref<engine::SceneObject> text;
    // The sorting layer set through SetLayer (or by the template); empty: the frames choose it.
    std::string initLayer;

    SpriteRendererAnimationComponent() { timeDelta = 1.0f / 24.0f; }

    // Stores action (also none), then asks the atlas manager; the frames arrive through SetAssets.
    void SetUrl(const std::string& url, std::function<void()> newAction = {});

    using SpriteAnimationBase::SetSprites;
    void SetSprites(Sprites sprites) override { SetSprites(std::move(sprites), nullptr); }
    // With a label template, a label under this object shows the frame count and frame time.
    void SetSprites(Sprites sprites, const std::shared_ptr<engine::Template>& labelTemplate);
    // A positive start delay replaces the stored one; takes the frames and starts.
    void EnableAnimation(Sprites sprites, float delay);
    // id >= 0: the cycle stops when that frame shows; negative: it stops now.
    void StopAnimationAtSprite(int id);
    // One action per frame index; a later one replaces it.
    void AddAnimationAction(int frameId, std::function<void()> frameAction);
    void ClearAnimationActions() { animationDelegates.clear(); }
    void SetLayer(const std::string& layer);
    // Nothing to do on a sprite renderer.
    void SetPreserveAspect(bool) {}
    void SetNativeSize() {}

    void Awake() override;

    static void DescribeFields(engine::FieldList<SpriteRendererAnimationComponent>& f);

protected:
    const char* MissingGraphicError() const override { return "Can`t find Renderer component!"; }
    engine::Task Animate() override;

private:
    // Only while no layer was set and the renderer is still on the default layer.
    void CheckAndSetLayer(std::string_view layer);
    void ShowDebugLabel(const std::shared_ptr<engine::Template>& labelTemplate, size_t frameCount);
    void RunFrameAction();
};
