#pragma once
// The animated part of the scene transition overlay. Its animator plays "Short" (cover) and "Finish"
// (uncover); the animations raise the events StartAnimation (covered) and Finish (uncovered).
#include "engine/animation/AnimationEventReceiver.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

class SceneAnimationScript : public engine::Component, public engine::AnimationEventReceiver {
public:
    static constexpr std::string_view SHORT_TRIGGER = "Short";
    static constexpr std::string_view FINISH_TRIGGER = "Finish";

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::ui::Image> runeShine;
    engine::Ref<engine::ui::Image> rune;
    engine::Ref<engine::ui::Label> desc;

    // Raised by the animation events.
    std::vector<std::function<void()>> OnStart;
    std::vector<std::function<void()>> OnFinish;

    void Awake() override;

    // Animation events.
    void StartAnimation();
    void Finish();
    void OnAnimationEvent(std::string_view function) override;

    void SetFill(float amount);
    void SetDesc(const std::string& text);
    void SetTrigger(std::string_view name);

    std::string TypeName() const override { return "SceneAnimationScript"; }
    static void DescribeFields(engine::FieldList<SceneAnimationScript>& f);
};
