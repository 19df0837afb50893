#pragma once
// One HUD event button: shown when the event can be opened, with its countdown (a new events request at
// its end) and its attention animation; a click runs the event's action.
#include "core/records/SingleEventItemView.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "framework/hud/EventsGroupButtonAnimScript.hpp"
#include "framework/text/RichTextWrapper.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace UI {

class SingleEventItemScript : public engine::Component {
public:
    // Longer server timers are shown as this (ten years): the countdown text and its arithmetic stay sane.
    static constexpr std::int64_t MAX_TIMER_MS = 10LL * 365 * 24 * 3600 * 1000;

    engine::Ref<SingleActionButton> button;
    engine::Ref<RichTextWrapper> timerText;
    engine::Ref<EventsGroupButtonAnimScript> animScript;
    std::optional<SingleEventItemView> currentView;

    void InitItems(const SingleEventItemView& view);
    // The countdown's name: the button object's.
    std::string TimerName() const;

    std::string TypeName() const override { return "UI::SingleEventItemScript"; }
    static void DescribeFields(engine::FieldList<SingleEventItemScript>& f);
};

}  // namespace UI
