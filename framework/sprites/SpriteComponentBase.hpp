#pragma once
// What the two sprite components share, over the graphic G they drive (a UI image or a 2D sprite
// renderer on their object): loading by asset address, showing the sprite, and holding one reference in
// the bundle loader's cache while they show a sprite from it.
#include "engine/log/Log.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/assets/AssetContainer.hpp"
#include "framework/assets/SpritesManager.hpp"
#include "framework/sprites/SpriteReference.hpp"

#include <functional>
#include <memory>
#include <string>

template <class G>
class SpriteComponentBase : public engine::Component, public AssetContainer<engine::Sprite> {
public:
    // The graphic on this object unless set.
    engine::Ref<G> img;
    // Runs after every sprite change.
    std::function<void()> action;

    // A missing graphic is logged here; every other operation then does nothing.
    void Awake() override {
        G* graphic = FindGraphic();
        if (graphic == nullptr) {
            engine::Log::Error("Can`t find Image component!");
            return;
        }
        SetImgSprite(graphic->sprite());
    }
    void OnDestroy() override { ClearUnusedSprites(); }

    // Keeps the stored action when none is given; the sprite arrives through SetAsset, at once when cached.
    void SetUrl(const std::string& url, std::function<void()> newAction = {}) {
        if (newAction) {
            action = std::move(newAction);
        }
        if (SpritesManager::Instance == nullptr) {
            engine::Log::Error("No sprites manager to load " + url);
            return;
        }
        SpritesManager::Instance->GetAsset(url, static_cast<AssetContainer<engine::Sprite>*>(this));
    }
    void SetAsset(std::shared_ptr<engine::Sprite> sprite, const std::string&) override {
        SetSprite(std::move(sprite));
    }
    // None empties and disables the graphic.
    virtual void SetSprite(std::shared_ptr<engine::Sprite> sprite) {
        if (gameObject() == nullptr || FindGraphic() == nullptr) {
            return;
        }
        if (sprite) {
            reference_.Replace(sprite);
            SetImgSprite(std::move(sprite));
            if (!gameObject()->activeInHierarchy()) {
                gameObject()->SetActive(true);
            }
        } else {
            SetImgSprite(nullptr);
        }
        ExecuteAction();
    }

    void SetAction(std::function<void()> newAction) { action = std::move(newAction); }
    void ExecuteAction() {
        if (action) {
            auto run = action;  // the action may replace itself
            run();
        }
    }
    std::shared_ptr<engine::Sprite> GetSprite() {
        G* graphic = FindGraphic();
        return graphic ? graphic->sprite() : nullptr;
    }
    void SetImageEnabled(bool enabled) {
        if (G* graphic = FindGraphic()) {
            graphic->SetEnabled(enabled);
        }
    }
    // Keeps the colour, replaces its alpha.
    void SetImageAlpha(float alpha) {
        if (G* graphic = FindGraphic()) {
            engine::Color color = graphic->color();
            color.a = alpha;
            graphic->SetColor(color);
        }
    }
    float GetImageAlpha() {
        G* graphic = FindGraphic();
        return graphic ? graphic->color().a : 0.0f;
    }
    void SetImageColor(engine::Color color) {
        if (G* graphic = FindGraphic()) {
            graphic->SetColor(color);
        }
    }
    // The size of this object's own UI rectangle; zero without one.
    engine::Vec2 GetRectTransformSize() const {
        const auto* rect = engine::ui::RectTransform::Find(gameObject());
        return rect ? rect->size() : engine::Vec2{};
    }
    // Releases the reference of the sprite shown.
    void ClearUnusedSprites() { reference_.Release(); }

    static void DescribeFields(engine::FieldList<SpriteComponentBase>& f) {
        f.Field("img", &SpriteComponentBase::img);
    }

protected:
    G* FindGraphic() {
        if (!img) {
            img = GetComponent<G>();
        }
        return img.Get();
    }
    // The graphic is enabled exactly when there is a sprite; clearing it releases the sprite shown.
    void SetImgSprite(std::shared_ptr<engine::Sprite> sprite) {
        G* graphic = FindGraphic();
        if (graphic == nullptr) {
            return;
        }
        graphic->SetEnabled(sprite != nullptr);
        if (!sprite) {
            ClearUnusedSprites();
        }
        graphic->SetSprite(std::move(sprite));
    }

private:
    SpriteReference reference_;
};
