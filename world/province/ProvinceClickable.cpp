/*
 * Sizes a map layer's touch box to its sprite and removes whatever enters it while that is
 * switched on. Awake makes the box, OnEnable starts the sizing task as long as sized_ is not set,
 * and the task polls until the sprite is there.
 */
#include "world/province/ProvinceClickable.hpp"

#include "engine/runtime/SceneObject.hpp"
#include "engine/world2d/SpriteRenderer.hpp"

#include <algorithm>

ProvinceClickable::ProvinceClickable() {
    defaultColor = engine::Color::White();
    pressedColor = DEFAULT_PRESSED;
}

void ProvinceClickable::Awake() {
    WorldClickable::Awake();
    auto* box = gameObject()->GetComponent<engine::BoxCollider2D>();
    if (box == nullptr) {
        box = gameObject()->AddComponent<engine::BoxCollider2D>();
    }
    // not a trigger: a trigger on a UI object takes no world tap, and the decoration's trigger body still
    // reports the overlap
    box->SetIsTrigger(false);
    col = box;
}

void ProvinceClickable::OnEnable() {
    WorldClickable::OnEnable();
    if (!sized_) {
        StartTask(SizeCollider(engine::Ref<ProvinceClickable>(this)));
    }
}

engine::Task ProvinceClickable::SizeCollider(engine::Ref<ProvinceClickable> self) {
    while (true) {
        co_await engine::EndOfFrame{};
        // The handle is weak: the layer may have been destroyed during the wait.
        auto* me = self.Get();
        if (me == nullptr) {
            co_return;
        }
        auto* renderer = me->img.Get();
        if (renderer == nullptr || !renderer->sprite() || !renderer->sprite()->texture) {
            // The sprite arrives later than the component, so an empty renderer means another
            // frame of waiting.
            continue;
        }
        const engine::Rect bounds = renderer->localBounds();
        if (auto* box = me->col.Get()) {
            // A 40 by 200 sprite with a minimum of 120 gets a 120 by 200 box.
            box->SetSize({std::max(bounds.width, me->minColliderSize), std::max(bounds.height, me->minColliderSize)});
        }
        me->sized_ = true;
        co_return;
    }
}

void ProvinceClickable::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IsDestroyOtherCollisionEnabled()) {
        engine::Object::Destroy(other.gameObject());
    }
}
