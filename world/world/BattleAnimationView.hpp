#pragma once
// One battle on the province map (ARMIES_BATTLE).
#include "core/records/ProvinceObject.hpp"
#include "core/records/ProvinceObjectView.hpp"
#include "world/world/ArmyHitView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace ProvinceAnimation {

struct BattleAnimationView {
    // Absent in a record that cannot be drawn.
    std::optional<ProvinceObject> battlePosition;
    // Positions of both sides are offsets from the battle position.
    std::optional<ProvinceObjectView> offenceView;
    // Its id is the defending map object's id.
    std::optional<ProvinceObjectView> defenceView;
    // The march that ended in this battle.
    std::int64_t movingArmyId = 0;
    std::int32_t fullOffenceArmyAmount = 0;
    std::int32_t fullDefenceArmyAmount = 0;
    std::vector<ArmyHitView> offenceArmyHits;
    // Its length is the number of rounds.
    std::vector<ArmyHitView> defenceArmyHits;
    // Show the result only.
    bool fast = false;
    bool isOffenceWin = false;
};
BOOST_DESCRIBE_STRUCT(BattleAnimationView, (),
                      (battlePosition, offenceView, defenceView, movingArmyId, fullOffenceArmyAmount,
                       fullDefenceArmyAmount, offenceArmyHits, defenceArmyHits, fast, isOffenceWin))

}  // namespace ProvinceAnimation
