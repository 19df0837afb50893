#pragma once
// One unit kind in an army.
#include "core/records/ArmyType.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Army {

struct ArmyUnitView {
    std::int32_t id = 0;
    // Asset address of the unit picture.
    std::string url;
    std::int32_t quantity = 0;
    bool canRemove = false;
    ARMY_TYPE armyType = ARMY_TYPE::OFFENCE;
};
BOOST_DESCRIBE_STRUCT(ArmyUnitView, (), (id, url, quantity, canRemove, armyType))

}  // namespace Army
