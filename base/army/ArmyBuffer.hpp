#pragma once
// The ARMY family's buffer: registers the family's server commands and sends its requests.
//
// To the popup queue: GET_ARMY (Army::TrainingView), SINGLE_ARMY_UNIT (Army::SingleArmyUnitView),
// REMOVE_UNIT (Army::RemoveUnitView). On the bus under the command's key: ADD_HERO and REMOVE_HERO bool,
// TRAINING_BOOST std::shared_ptr<Army::TrainingBoostView>, UPDATE_ARMY std::shared_ptr<Army::TrainingView>.
#include "base/army/ArmyCommand.hpp"
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"
#include "core/records/ArmyType.hpp"

#include <cstdint>

class ArmyBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::ARMY;
    static constexpr COMMAND_FAMILY commandF = FAMILY;

    ArmyBuffer();

    static void GetArmy(Army::ARMY_TYPE armyType);
    // [unitId, amount, armyType]; no reply.
    static void TryRemoveUnit(std::int32_t unitId, std::int32_t amount, Army::ARMY_TYPE armyType);
    // [unitId, amount, armyType]; no reply.
    static void HireUnits(std::int32_t unitId, std::int32_t amount, Army::ARMY_TYPE armyType);
    // [unitId, armyType]: the hire popup.
    static void GetSingleArmyUnit(std::int32_t unitId, Army::ARMY_TYPE armyType);
    // [unitId, armyType]: the dismiss popup.
    static void GetRemoveUnit(std::int32_t unitId, Army::ARMY_TYPE armyType);
    // [heroId, armyType].
    static void AddHero(std::int32_t heroId, Army::ARMY_TYPE armyType);
    static void RemoveHero(Army::ARMY_TYPE armyType);
    static void GetTrainingBoost(Army::ARMY_TYPE armyType);
    // No reply.
    static void BuyTrainingBoost(Army::ARMY_TYPE armyType);
};
