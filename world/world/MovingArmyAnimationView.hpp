#pragma once
// One march on the province map (ARMIES_MOVING).
#include "core/records/ProvinceObject.hpp"
#include "core/records/ProvinceObjectView.hpp"
#include "core/records/SimpleUserView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>

namespace ProvinceAnimation {

struct MovingArmyAnimationView {
    // Absent in a record that cannot be drawn.
    std::optional<ProvinceObject> startPosition;
    std::optional<ProvinceObject> targetPosition;
    // The marching object (ARMY or SCOUT); its id identifies the march.
    std::optional<ProvinceObjectView> armyView;
    // Fraction of the way already covered, 0 to 1.
    float movingProgress = 0.0f;
    // ms to arrival.
    std::int64_t timeLeft = 0;
    SimpleUserView owner;
    bool isUserOwner = false;
    bool isUserTarget = false;
};
BOOST_DESCRIBE_STRUCT(MovingArmyAnimationView, (),
                      (startPosition, targetPosition, armyView, movingProgress, timeLeft, owner, isUserOwner,
                       isUserTarget))

}  // namespace ProvinceAnimation
