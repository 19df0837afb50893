/*
 * Connects the frame logic of SpriteAnimationBase to a concrete graphic type. The base decides
 * which sprite shows and when, and the overrides here carry that out on G. All of them reach the
 * graphic through FindGraphic and tolerate its absence.
 */
#pragma once
// A frame animation over the graphic G on its object (a 2D sprite renderer or a UI image); see
// SpriteAnimationBase.
#include "engine/templates/FieldList.hpp"
#include "framework/sprites/SpriteAnimationBase.hpp"

#include <memory>

template <class G>
class GraphicSpriteAnimation : public SpriteAnimationBase {
public:
    // The graphic on this object unless set.
    engine::Ref<G> img;

    static void DescribeFields(engine::FieldList<GraphicSpriteAnimation>& f) {
        // The template keyword is required because the type of f depends on G.
        f.template Inherit<SpriteAnimationBase>();
        f.Field("img", &GraphicSpriteAnimation::img);
    }

protected:
    G* FindGraphic() {
        // The search repeats on each call until a graphic is found, so one added to the object
        // later is still picked up.
        if (!img) {
            img = GetComponent<G>();
        }
        return img.Get();
    }
    bool HasGraphic() override { return FindGraphic() != nullptr; }
    std::shared_ptr<engine::Sprite> GraphicSprite() override {
        G* graphic = FindGraphic();
        return graphic ? graphic->sprite() : nullptr;
    }
    void PutOnGraphic(std::shared_ptr<engine::Sprite> sprite) override {
        if (G* graphic = FindGraphic()) {
            // Tested before the next line moves the sprite away, which would leave the pointer
            // null.
            graphic->SetEnabled(sprite != nullptr);
            graphic->SetSprite(std::move(sprite));
        }
    }
    void SetGraphicEnabled(bool enabled) override {
        if (G* graphic = FindGraphic()) {
            graphic->SetEnabled(enabled);
        }
    }
    engine::Color GraphicColor() override {
        G* graphic = FindGraphic();
        return graphic ? graphic->color() : engine::Color{};
    }
    void SetGraphicColor(engine::Color color) override {
        if (G* graphic = FindGraphic()) {
            graphic->SetColor(color);
        }
    }
};
