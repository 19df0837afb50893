#pragma once
// The HUD event group's buttons (USER GET_USER_EVENTS).
#include "core/records/SingleEventItemView.hpp"

#include <boost/describe/class.hpp>

#include <vector>

namespace UI {

struct EventsView {
    std::vector<SingleEventItemView> events;
};
BOOST_DESCRIBE_STRUCT(EventsView, (), (events))

}  // namespace UI
