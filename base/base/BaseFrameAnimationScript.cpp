/*
 * Plays a list of sprites on a UI image while keeping the loader's reference count in step with
 * the list held. Frames enter through SetUrl and SetAssets or straight through SetSprites, which
 * decides between nothing, a still picture and a running cycle. A single task advances currentId_,
 * and that index outlives the task, so a cycle cut off by deactivation can resume from OnEnable.
 */
#include "base/base/BaseFrameAnimationScript.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/assets/AssetBundleManager.hpp"
#include "framework/assets/SpritesArrayManager.hpp"

void BaseFrameAnimationScript::DescribeFields(engine::FieldList<BaseFrameAnimationScript>& f) {
    f.Field("img", &BaseFrameAnimationScript::img)
        .Field("timeDelta", &BaseFrameAnimationScript::timeDelta)
        .Field("circleDelay", &BaseFrameAnimationScript::circleDelay);
}

void BaseFrameAnimationScript::Awake() {
    if (FindImage() == nullptr) {
        engine::Log::Error("Can`t find Image component!");
    }
}

void BaseFrameAnimationScript::OnEnable() {
    // deactivation stopped the task; go on from the frame after the one shown
    if (animSpritesList_.size() > 1 && !IsAnimating()) {
        StartAnimation();
    }
}

void BaseFrameAnimationScript::OnDestroy() {
    ReleaseFrames();
}

engine::ui::Image* BaseFrameAnimationScript::FindImage() {
    if (!img) {
        img = GetComponent<engine::ui::Image>();
    }
    return img.Get();
}

void BaseFrameAnimationScript::SetUrl(const std::string& url) {
    if (SpritesArrayManager::Instance == nullptr) {
        engine::Log::Error("No sprite array manager to load " + url);
        return;
    }
    // The cast selects the container base through which the manager hands the frames back to
    // SetAssets.
    SpritesArrayManager::Instance->GetAssetArray(url,
                                                 static_cast<AssetArrayContainer<engine::Sprite>*>(this));
}

void BaseFrameAnimationScript::SetAssets(Sprites sprites, const std::string& url) {
    if (sprites.empty()) {
        engine::Log::Warning("No animation frames at " + url);
    }
    SetSprites(std::move(sprites));
}

void BaseFrameAnimationScript::SetSprites(Sprites sprites) {
    // A null frame would switch the image off for one step of the cycle, so nulls go before the
    // frames are counted.
    std::erase(sprites, nullptr);
    if (sprites.empty()) {
        StopTask(spriteChangeCoroutine_);
        ReleaseFrames();
        currentId_ = -1;
        ShowFrame(nullptr);
        return;
    }
    // the same set again (a cell switching its animation on once more) keeps the cycle where it is
    if (sprites == animSpritesList_ && (sprites.size() == 1 || IsAnimating())) {
        return;
    }
    TakeFrames(std::move(sprites));
    currentId_ = -1;
    if (animSpritesList_.size() == 1) {
        StopTask(spriteChangeCoroutine_);
        currentId_ = 0;
        ShowFrame(animSpritesList_.front());
        return;
    }
    StartAnimation();
}

void BaseFrameAnimationScript::ShowFrame(std::shared_ptr<engine::Sprite> sprite) {
    if (auto* image = FindImage()) {
        // Enabled is set first because the next line moves the sprite away, after which the test
        // would see null.
        image->SetEnabled(sprite != nullptr);
        image->SetSprite(std::move(sprite));
    }
}

// Without a loader the frames are still shown, just not counted.
void BaseFrameAnimationScript::TakeFrames(Sprites sprites) {
    // the new set is counted before the old one is released, so a shared set never drops to zero between
    if (auto* loader = AssetBundles::AssetBundleManager::Instance) {
        loader->AddSpriteReferences(sprites);
        if (!animSpritesList_.empty()) {
            loader->TryUnloadSprite(animSpritesList_);
        }
    }
    animSpritesList_ = std::move(sprites);
}

// Clearing the list makes a second call harmless: OnDestroy after an empty SetSprites releases
// nothing twice.
void BaseFrameAnimationScript::ReleaseFrames() {
    if (animSpritesList_.empty()) {
        return;
    }
    if (auto* loader = AssetBundles::AssetBundleManager::Instance) {
        loader->TryUnloadSprite(animSpritesList_);
    } else {
        engine::Log::Warning("Can`t unload sprites: AssetBundleManager.Instance == null");
    }
    animSpritesList_.clear();
}

// The running task is stopped before the checks, so two tasks never advance the same index.
void BaseFrameAnimationScript::StartAnimation() {
    StopTask(spriteChangeCoroutine_);
    if (gameObject() == nullptr || !gameObject()->activeInHierarchy() || FindImage() == nullptr) {
        return;  // OnEnable starts it
    }
    spriteChangeCoroutine_ = StartTask(Animate());
}

engine::Task BaseFrameAnimationScript::Animate() {
    for (;;) {
        const int count = static_cast<int>(animSpritesList_.size());
        if (count == 0) {
            co_return;
        }
        // From -1 the first step lands on 0 without counting as a wrap, so circleDelay applies
        // only from the second round. With three frames, timeDelta 0.2 and circleDelay 1, frame 0
        // stays 0.2 seconds at first and 1 second after each wrap.
        currentId_ = currentId_ + 1;
        if (currentId_ >= count || currentId_ < 0) {
            currentId_ = 0;
            endCircle_ = true;
        }
        ShowFrame(animSpritesList_[static_cast<size_t>(currentId_)]);
        if (circleDelay > 0.0f && endCircle_) {
            endCircle_ = false;
            co_await engine::WaitSeconds{circleDelay};
        } else {
            endCircle_ = false;
            co_await engine::WaitSeconds{timeDelta};
        }
    }
}
