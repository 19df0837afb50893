#pragma once
// The dismiss popup of one unit kind (REMOVE_UNIT).
#include "core/records/ArmyType.hpp"
#include "framework/popups/PopupView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Army {

struct RemoveUnitView : PopupView {
    std::int32_t unitId = 0;
    // Asset address of the unit picture.
    std::string url;
    // Units the army holds.
    std::int32_t unitAmount = 0;
    ARMY_TYPE armyType = ARMY_TYPE::OFFENCE;

    RemoveUnitView() : PopupView(POPUP_TYPE::REMOVE_UNIT) {}
};
BOOST_DESCRIBE_STRUCT(RemoveUnitView, (PopupView), (unitId, url, unitAmount, armyType))

}  // namespace Army
