/*
 * Runs one endless coroutine from Start that raises and lowers the alpha of a sprite and moves to
 * the next picture of the list between two fades. The place in the list is kept in shineId, and
 * the picture is swapped while the alpha is 0, so the change itself is not seen.
 */
#include "world/actions/ProvinceWorldShieldAnimationScript.hpp"

#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/world2d/SpriteRenderer.hpp"

#include <algorithm>

namespace ProvinceAnimation {

void ProvinceWorldShieldAnimationScript::DescribeFields(
    engine::FieldList<ProvinceWorldShieldAnimationScript>& f) {
    using S = ProvinceWorldShieldAnimationScript;
    f.Field("spriteRenderer", &S::spriteRenderer).Field("shineSprites", &S::shineSprites);
}

void ProvinceWorldShieldAnimationScript::Start() {
    StartTask(Shine());
}

void ProvinceWorldShieldAnimationScript::SetAlpha(float alpha) {
    if (auto* script = spriteRenderer.Get()) {
        if (auto* renderer = script->gameObject()->GetComponent<engine::SpriteRenderer>()) {
            auto color = renderer->color();
            color.a = alpha;
            renderer->SetColor(color);
        }
    }
}

void ProvinceWorldShieldAnimationScript::ShowFrame() {
    if (shineSprites.empty()) {
        return;
    }
    // The index is a public field, so it is checked before use: with 3 sprites, -1 or 3 falls back
    // to 0.
    if (shineId < 0 || static_cast<std::size_t>(shineId) >= shineSprites.size()) {
        shineId = 0;
    }
    if (auto* renderer = spriteRenderer.Get(); renderer != nullptr && shineSprites[shineId]) {
        renderer->SetSprite(shineSprites[shineId]);
    }
}

engine::Task ProvinceWorldShieldAnimationScript::Shine() {
    float alpha = 0;
    SetAlpha(alpha);
    ShowFrame();
    while (true) {
        while (alpha < 1) {
            // Stepping by the frame's time keeps the fade speed independent of the frame rate; min
            // stops it at exactly 1, so 0.9 plus 0.25 gives 1 and ends the loop.
            alpha = std::min(1.0F, alpha + engine::Time::deltaTime());
            SetAlpha(alpha);
            co_await engine::NextFrame{};
        }
        while (alpha > 0) {
            alpha = std::max(0.0F, alpha - engine::Time::deltaTime());
            SetAlpha(alpha);
            co_await engine::NextFrame{};
        }
        // Wraps at the end of the list: with 3 sprites, 2 is followed by 0. The test for an empty
        // list avoids a remainder by zero.
        shineId = shineSprites.empty() ? 0 : (shineId + 1) % static_cast<int>(shineSprites.size());
        co_await engine::NextFrame{};
        ShowFrame();
    }
}

}  // namespace ProvinceAnimation
