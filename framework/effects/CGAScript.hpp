#pragma once
// Fades the transparency of the canvas group on its object, one fixed step at a time.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/ui/CanvasGroup.hpp"

#include <string>

class CGAScript : public engine::Component {
public:
    static constexpr float DEFAULT_TIME = 1.0f;
    // Within this of the target the fade snaps to it.
    static constexpr float SNAP = 0.02f;

    void ShowGroup(float showTime = DEFAULT_TIME);
    void HideGroup(float hideTime = DEFAULT_TIME);
    void SetAlpha(float alpha);
    bool fading() const { return fade_.IsRunning(); }

    void Awake() override;

    std::string TypeName() const override { return "CGAScript"; }

private:
    void StartFade(float target, float time);
    engine::Task Fade(float target, float time);

    engine::Ref<engine::ui::CanvasGroup> group_;
    engine::TaskHandle fade_;
};
