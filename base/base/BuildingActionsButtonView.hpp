/*
 * Pairs a text with the action that selects the button's request; the default action hides it.
 */
#pragma once
// One radial menu button.
#include "base/base/BuildingActions.hpp"

#include <boost/describe/class.hpp>

#include <string>

struct BuildingActionsButtonView {
    std::string description;
    BUILDING_ACTIONS action = BUILDING_ACTIONS::UNKNOWN;
};
BOOST_DESCRIBE_STRUCT(BuildingActionsButtonView, (), (description, action))
