#pragma once
// The bar of a construction site: the running construction's countdown and progress, and a button that
// offers to build at once.
#include "base/base/BuildAnimationView.hpp"
#include "base/base/BuildingStateView.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/ui/Slider.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

class BuildProgressbarScript : public engine::Component {
public:
    engine::Ref<AbstractText> text;
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<SingleActionButton> button;
    BuildingStateView currentView;
    // Milliseconds left as the countdown last reported; 0 before its first report.
    std::int64_t timeLeft = 0;

    void InitItems(const BuildingStateView& stateView, const BuildAnimationView& view,
                   std::function<void()> onBuildCompleteAction, std::function<void()> buttonClickAction);
    void UpdateProgress(std::int64_t left);
    void SetProgress(float progress);

    // The countdown's name: this object's name, the cell id and the full time, so that a new view of the same
    // construction restarts it.
    std::string TimerName() const;

    std::string TypeName() const override { return "BuildProgressbarScript"; }
    static void DescribeFields(engine::FieldList<BuildProgressbarScript>& f);
};
