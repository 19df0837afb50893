#pragma once
// A price, reward or requirement list, or the player's inventory (USER GET_USER_STUFF).
#include "core/records/StuffView.hpp"

#include <boost/describe/class.hpp>

#include <vector>

struct StuffKitView {
    std::vector<StuffView> stuffs;
};
BOOST_DESCRIBE_STRUCT(StuffKitView, (), (stuffs))
