#pragma once
// One characteristic row of the info popup; the amounts are ready-made texts.
#include <boost/describe/class.hpp>

#include <string>

struct BuildingInfoView {
    std::string description;
    std::string currentAmount;
    // The change at the next level; empty when none.
    std::string deltaAmount;
};
BOOST_DESCRIBE_STRUCT(BuildingInfoView, (), (description, currentAmount, deltaAmount))
