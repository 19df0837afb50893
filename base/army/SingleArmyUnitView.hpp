#pragma once
// The hire popup of one unit kind (SINGLE_ARMY_UNIT).
#include "base/army/ArmyUnitPropView.hpp"
#include "base/army/TrainingError.hpp"
#include "core/records/ArmyType.hpp"
#include "core/records/StuffKitView.hpp"
#include "framework/popups/PopupView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Army {

struct SingleArmyUnitView : PopupView {
    std::int32_t unitId = 0;
    std::string unitName;
    // Asset address of the unit picture.
    std::string unitImage;
    // Strong and weak points, in slot order.
    std::vector<ArmyUnitPropView> great;
    std::vector<ArmyUnitPropView> bad;
    // Key: a UNIT_PROP_TYPE number written as text.
    std::map<std::string, ArmyUnitPropView> unitProperties;
    // Price of one unit: per entry `value` is the price, `max` the amount owned.
    StuffKitView cost;
    // The most units that can be hired now.
    std::int32_t max = 0;
    // Training time of one unit.
    std::int64_t time = 0;
    ARMY_TYPE armyType = ARMY_TYPE::OFFENCE;
    TRAINING_ERROR error = TRAINING_ERROR::NONE;

    SingleArmyUnitView() : PopupView(POPUP_TYPE::SINGLE_ARMY_UNIT) {}
};
BOOST_DESCRIBE_STRUCT(SingleArmyUnitView, (PopupView),
                      (unitId, unitName, unitImage, great, bad, unitProperties, cost, max, time, armyType,
                       error))

}  // namespace Army
