#pragma once
// The touch handler of a map object's sprite layer: a map button (press tint, click, a drag of more than
// 5 pixels cancels) whose touch area is at least minColliderSize on each side once the layer's sprite is
// there; a decoration whose layer enters it is removed, unless switched off (marches).
#include "engine/world2d/BoxCollider2D.hpp"
#include "framework/camera/WorldClickable.hpp"

class ProvinceClickable : public WorldClickable, public engine::ITriggerEnter2DHandler {
public:
    static constexpr float MIN_COLLIDER_SIZE = 120.0f;

    // The touch area (WorldClickable's polygon stays unused).
    engine::Ref<engine::BoxCollider2D> col;
    float minColliderSize = MIN_COLLIDER_SIZE;

    ProvinceClickable();

    void Awake() override;
    // A layer switched off before its sprite came (out of view) sizes its touch area once back on.
    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    std::string TypeName() const override { return "ProvinceClickable"; }

private:
    static engine::Task SizeCollider(engine::Ref<ProvinceClickable> self);
    bool sized_ = false;
};
