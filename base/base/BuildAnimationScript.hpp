#pragma once
// The construction site on a cell whose building is being built or upgraded: it counts the state's time
// down and, when it ends, stops the cell's taps until its new view, swaps in the finished picture, asks for
// the cell's new state and removes itself. The hammer, the bar, the dust and the sounds come with the
// construction animation itself.
#include "base/base/BuildAnimationView.hpp"
#include "base/base/BuildingStateView.hpp"
#include "engine/runtime/Component.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Base {

class BuildAnimationScript : public engine::Component {
public:
    void InitItems(const BuildingStateView& stateView, const std::optional<BuildAnimationView>& view,
                   std::function<void()> waitUpdateAction);
    // Milliseconds the countdown shows as left; 0 once it ended.
    std::int64_t GetTimeLeft() const;

    void Update() override;

    std::string TypeName() const override { return "Base::BuildAnimationScript"; }

private:
    void Finish();

    BuildingStateView stateView_;
    std::optional<BuildAnimationView> view_;
    std::function<void()> waitUpdateAction_;
    double endsAt_ = 0.0;
    bool counting_ = false;
};

}  // namespace Base
