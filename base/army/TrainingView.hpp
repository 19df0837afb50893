#pragma once
// The army window (GET_ARMY) and its pushed refresh (UPDATE_ARMY).
#include "base/army/ArmyHeroView.hpp"
#include "base/army/TrainingUnitView.hpp"
#include "core/records/ArmyType.hpp"
#include "core/records/ArmyUnitView.hpp"
#include "framework/popups/PopupView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace Army {

struct TrainingView : PopupView {
    ARMY_TYPE armyType = ARMY_TYPE::OFFENCE;
    std::int32_t currentArmyBalance = 0;
    std::int32_t maxArmyBalance = 0;
    // None: shown as an army without a hero.
    std::optional<ArmyHeroView> heroView;
    std::vector<ArmyUnitView> armyUnits;
    std::vector<TrainingUnitView> trainingUnits;
    // 0 or less: nothing in training.
    std::int64_t totalTimeLeft = 0;
    bool trainingBoostAvailable = false;

    TrainingView() : PopupView(POPUP_TYPE::ARMY) {}
};
BOOST_DESCRIBE_STRUCT(TrainingView, (PopupView),
                      (armyType, currentArmyBalance, maxArmyBalance, heroView, armyUnits, trainingUnits,
                       totalTimeLeft, trainingBoostAvailable))

}  // namespace Army
