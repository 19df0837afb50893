#pragma once
// The HUD event group's buttons (USER GET_USER_EVENTS).
#include "core/records/SingleEventItemView.hpp"

#include <boost/describe/class.hpp>

#include <optional>
#include <vector>

namespace UI {

struct EventsView {
    // Empty when the server sent no list, which is not the same as no running event.
    std::optional<std::vector<SingleEventItemView>> events;
};
BOOST_DESCRIBE_STRUCT(EventsView, (), (events))

}  // namespace UI
