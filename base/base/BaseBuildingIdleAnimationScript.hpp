#pragma once
// The small labels floating over an idle building: each rises up and to the right while it shrinks a
// little and fades out, then starts again, every 4.5 seconds; the labels start one after another,
// startDelay seconds apart. The idle template starts them itself (its animator's "InitItems" event).
#include "engine/animation/AnimationEventReceiver.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/ui/Graphic.hpp"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

class BaseBuildingIdleAnimationScript : public engine::Component, public engine::AnimationEventReceiver {
public:
    static constexpr int KEY_COUNT = 50;
    static constexpr float KEY_STEP = 0.1f;
    static constexpr float CYCLE_LENGTH = 4.5f;

    // Keys at fixed times with flat tangents: the value eases in and out between neighbouring keys.
    struct Curve {
        std::vector<std::pair<float, float>> keys;  // time, value; by time
        float Evaluate(float time) const;
    };

    std::vector<engine::Ref<engine::ui::Graphic>> uguis;
    float timeMod = 1.0f;
    float deltaY = 2.0f;
    float startDelay = 1.5f;

    void Awake() override;
    // Starts (or restarts) the labels.
    void InitItems();
    void OnAnimationEvent(std::string_view function) override;

    std::string TypeName() const override { return "BaseBuildingIdleAnimationScript"; }
    static void DescribeFields(engine::FieldList<BaseBuildingIdleAnimationScript>& f);

private:
    void BuildCurves();
    void Apply(engine::ui::Graphic& label, float time) const;
    engine::Task Float(engine::Ref<engine::ui::Graphic> label, float delay);

    Curve x_, y_, alpha_, scale_;
    std::vector<engine::TaskHandle> tasks_;
};
