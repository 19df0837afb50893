/*
 * Slides an image from -xMax to xMax in a looping task, then puts it back at the left and waits
 * before the next pass. Awake looks up the image's rect and can derive xMax from the parent's
 * width. OnEnable, InitItems and EnableAnim start the task through StartSweep, which does nothing
 * until Awake has found the rect. Speed, xMax and the delays are read as the task runs, so changes
 * reach a sweep already under way.
 */
#include "framework/effects/ButtonShineScript.hpp"

#include "engine/runtime/Time.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/RectMask2D.hpp"

#include <cmath>

namespace UI {

void ButtonShineScript::DescribeFields(engine::FieldList<ButtonShineScript>& f) {
    f.Field("shineImg", &ButtonShineScript::shineImg)
        .Field("xMax", &ButtonShineScript::xMax)
        .Field("startDelay", &ButtonShineScript::startDelay)
        .Field("circleDelay", &ButtonShineScript::circleDelay)
        .Field("speed", &ButtonShineScript::speed)
        .Field("startFromEnable", &ButtonShineScript::startFromEnable)
        .Field("initFromParent", &ButtonShineScript::initFromParent)
        .Field("alphaLimits", &ButtonShineScript::alphaLimits)
        .Field("fullTransparencyLimits", &ButtonShineScript::fullTransparencyLimits);
}

void ButtonShineScript::Awake() {
    auto* image = shineImg.Get();
    if (image == nullptr) {
        return;
    }
    rect_ = engine::ui::RectTransform::Of(image->gameObject());
    if (initFromParent) {
        // The mask clips the shine to the parent's rectangle, so it does not show while parked
        // outside it. A mask already there is kept.
        if (auto* parent = image->gameObject()->parent();
            parent != nullptr && parent->GetComponent<engine::ui::RectMask2D>() == nullptr) {
            parent->AddComponent<engine::ui::RectMask2D>();
        }
        ComputeMaxFromParent();
    }
}

void ButtonShineScript::ComputeMaxFromParent() {
    auto* image = shineImg.Get();
    auto* parent = image != nullptr ? image->gameObject()->parent() : nullptr;
    const auto* parentRect = parent != nullptr ? engine::ui::RectTransform::Find(parent) : nullptr;
    if (parentRect == nullptr) {
        return;
    }
    int textureWidth = 0;
    if (const auto& sprite = image->sprite()) {
        textureWidth = sprite->texture ? sprite->texture->width() : static_cast<int>(sprite->rect.width);
    }
    // Half the parent plus half the picture: a parent 200 wide and a texture 51 wide give 100 + 25
    // = 125, as the integer division drops the odd pixel. The sprite's own rect is used when it
    // has no texture.
    xMax = parentRect->size().x * 0.5f + static_cast<float>(textureWidth / 2);
}

void ButtonShineScript::OnEnable() {
    if (startFromEnable) {
        StartSweep();
    }
}

void ButtonShineScript::InitItems(float speed_, float startDelay_, float circleDelay_,
                                  std::shared_ptr<engine::Sprite> alterShineSprite, bool startNow) {
    if (alterShineSprite) {
        if (auto* image = shineImg.Get()) {
            image->SetSprite(std::move(alterShineSprite));
            // Another picture may have another width, so the end point is worked out again,
            // replacing a value set through SetMaxValue.
            if (initFromParent) {
                ComputeMaxFromParent();
            }
        }
    }
    speed = speed_;
    startDelay = startDelay_;
    circleDelay = circleDelay_;
    if (startNow) {
        StartSweep();
    }
}

void ButtonShineScript::EnableAnim(bool enable) {
    if (enable) {
        StartSweep();
        return;
    }
    // Stop comes first, or the running task could move the image away from its parked place.
    sweep_.Stop();
    Park();
}

void ButtonShineScript::Park() {
    if (rect_ != nullptr) {
        rect_->SetAnchoredPosition({-xMax, 0});
    }
}

void ButtonShineScript::StartSweep() {
    // The old task is stopped before a new one starts, so two never move the same image. On an
    // inactive object nothing starts, and a later activation starts the sweep only if
    // startFromEnable is set.
    sweep_.Stop();
    if (rect_ != nullptr && gameObject()->activeInHierarchy()) {
        sweep_ = StartTask(Sweep());
    }
}

// Alpha stays 1 between the two alphaLimits and falls in a straight line towards
// fullTransparencyLimits. With limits (-80, 80) and (-100, 100), x = 90 gives 1 - 10 / 20 = 0.5,
// and so does x = -90. Where both limits of a side are equal the range is 0, and alpha drops to 0
// at once instead of dividing by zero.
float ButtonShineScript::EdgeAlpha(float x) const {
    float a = 1.0f;
    if (x < 0 && x <= alphaLimits.x) {
        const float range = alphaLimits.x - fullTransparencyLimits.x;
        a = range != 0 ? 1.0f - (alphaLimits.x - x) / range : 0.0f;
    } else if (x >= 0 && x >= alphaLimits.y) {
        const float range = fullTransparencyLimits.y - alphaLimits.y;
        a = range != 0 ? 1.0f - (x - alphaLimits.y) / range : 0.0f;
    }
    return a;
}

engine::Task ButtonShineScript::Sweep() {
    // Decided once per task: switching fading on or off takes effect at the next StartSweep.
    const bool edgeFading = alphaLimits.x != 0 || alphaLimits.y != 0;
    Park();
    co_await engine::WaitSeconds{startDelay};
    for (;;) {
        float x = rect_->anchoredPosition().x;
        while (std::fabs(x - xMax) > 0.1f) {
            co_await engine::EndOfFrame{};
            const float move = engine::Time::deltaTime() * speed;
            // Clamping to xMax prevents overshoot: at x = 123 with xMax = 125, a step of 4 lands
            // on 125 and ends the pass. The second branch moves left, for an xMax lowered below x
            // during the pass.
            x = x < xMax ? std::min(xMax, x + move) : std::max(xMax, x - move);
            rect_->SetAnchoredPosition({x, 0});
            if (edgeFading) {
                if (auto* image = shineImg.Get()) {
                    // The whole colour is written, so a tint on the image is replaced by white.
                    image->SetColor({1, 1, 1, EdgeAlpha(x)});
                }
            }
            if (!(speed > 0)) {
                break;  // a template speed of 0 would sweep forever without moving
            }
        }
        Park();
        co_await engine::WaitSeconds{circleDelay};
    }
}

}  // namespace UI
