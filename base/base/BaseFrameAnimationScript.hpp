#pragma once
// Cycles the frames of a sprite sheet on the UI image of its object, for the base's ambient animations: the
// frames come by asset address through SpritesArrayManager, one frame every timeDelta seconds, with an
// optional pause on the first frame after each cycle. While it shows frames of the bundle loader it holds
// one reference to their set.
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/ui/Image.hpp"
#include "framework/assets/AssetArrayContainer.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

class BaseFrameAnimationScript : public engine::Component, public AssetArrayContainer<engine::Sprite> {
public:
    using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;

    // The image on this object unless set.
    engine::Ref<engine::ui::Image> img;
    float timeDelta = 0.2f;
    // Seconds the first frame stays after each cycle; none when 0.
    float circleDelay = 0.0f;

    // The frames on show; index of the frame shown, -1 before the first.
    const Sprites& animSpritesList() const { return animSpritesList_; }
    int currentId() const { return currentId_; }
    bool IsAnimating() const { return spriteChangeCoroutine_.IsRunning(); }

    // The frames arrive through SetAssets, at once when the manager has them.
    void SetUrl(const std::string& url);
    void SetAssets(Sprites sprites, const std::string& url) override;
    // None or no frames shows nothing; one frame is a still picture; more are cycled.
    void SetSprites(Sprites sprites);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    std::string TypeName() const override { return "BaseFrameAnimationScript"; }
    static void DescribeFields(engine::FieldList<BaseFrameAnimationScript>& f);

private:
    engine::ui::Image* FindImage();
    void ShowFrame(std::shared_ptr<engine::Sprite> sprite);
    void TakeFrames(Sprites sprites);
    void ReleaseFrames();
    void StartAnimation();
    engine::Task Animate();

    Sprites animSpritesList_;
    int currentId_ = -1;
    bool endCircle_ = false;
    engine::TaskHandle spriteChangeCoroutine_;
};
