#pragma once
// The bar and countdown of one unit kind's training order.
#include "base/army/TrainingProgressView.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/ui/Slider.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/text/Timer.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Army {

class TrainingProgress : public engine::Component {
public:
    static constexpr double UPDATE_SECONDS = 0.05;

    engine::Ref<engine::SceneObject> progressParent;
    engine::Ref<engine::ui::Slider> progressBar;
    engine::Ref<AbstractText> progressTime;
    std::optional<Timer> timer;
    // Of the running order; -1 until one runs.
    std::int32_t currentAmount = -1;
    std::int32_t maxAmount = 0;

    // False without an order; the same running amount twice leaves the countdown untouched.
    virtual bool SetProgress(const std::optional<TrainingProgressView>& progress);

    // 1 - left / total; a total of 0 or less counts as done.
    static float Progress(std::int64_t timeLeft, std::int64_t totalTime);
    bool IsCounting() const { return countdown_.IsRunning(); }

    std::string TypeName() const override { return "Army::TrainingProgress"; }
    static void DescribeFields(engine::FieldList<TrainingProgress>& f);

private:
    void SetBar(float value);
    engine::Task Countdown(std::int64_t totalTime);

    engine::TaskHandle countdown_;
};

}  // namespace Army
