#pragma once
// A shine that sweeps across its button again and again, optionally fading out at the edges.
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

#include <memory>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace UI {

class ButtonShineScript : public engine::Component {
public:
    engine::Ref<engine::ui::Image> shineImg;
    float xMax = 0;
    float startDelay = 0;
    float circleDelay = 1;
    float speed = 200;
    bool startFromEnable = false;
    bool initFromParent = true;
    // x for the left edge, y for the right; (0, 0) switches edge fading off.
    engine::Vec2 alphaLimits{};
    engine::Vec2 fullTransparencyLimits{};

    void InitItems(float speed, float startDelay, float circleDelay,
                   std::shared_ptr<engine::Sprite> alterShineSprite = nullptr, bool startNow = false);
    void EnableAnim(bool enable);
    void SetMaxValue(float value) { xMax = value; }
    // The shine's alpha at x with the current limits.
    float EdgeAlpha(float x) const;
    bool sweeping() const { return sweep_.IsRunning(); }

    void Awake() override;
    void OnEnable() override;

    std::string TypeName() const override { return "UI::ButtonShineScript"; }
    static void DescribeFields(engine::FieldList<ButtonShineScript>& f);

private:
    void ComputeMaxFromParent();
    void Park();
    void StartSweep();
    engine::Task Sweep();

    engine::ui::RectTransform* rect_ = nullptr;
    engine::TaskHandle sweep_;
};

}  // namespace UI
