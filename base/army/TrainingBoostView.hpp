#pragma once
// The training speed-up offer (TRAINING_BOOST); the army window shows it as a panel, not through the queue.
#include "core/records/ArmyType.hpp"
#include "core/records/StuffView.hpp"
#include "framework/popups/PopupView.hpp"

#include <boost/describe/class.hpp>

#include <optional>
#include <string>

namespace Army {

struct TrainingBoostView : PopupView {
    ARMY_TYPE armyType = ARMY_TYPE::OFFENCE;
    std::string desc;
    std::optional<StuffView> cost;

    TrainingBoostView() : PopupView(POPUP_TYPE::TRAINING_BOOST) {}
};
BOOST_DESCRIBE_STRUCT(TrainingBoostView, (PopupView), (armyType, desc, cost))

}  // namespace Army
