#pragma once
// The WORLD family's buffer: registers the family's server commands and sends its requests.
//
// Published on the bus: GET_PROVINCE std::shared_ptr<ProvinceView>, GET_PROVINCE_ENVIRONMENT
// std::shared_ptr<ProvinceEnvironmentView>, PROVINCE_OBJECT_CHANGE_PROTECTION_STATE
// std::shared_ptr<ProvinceObjectProtectionView>, ADD_MAP_OBJECT and REMOVE_MAP_OBJECT
// std::shared_ptr<ProvinceObjectView>, ARMIES_MOVING
// std::shared_ptr<std::vector<ProvinceAnimation::MovingArmyAnimationView>>, ARMIES_BATTLE
// std::shared_ptr<ProvinceAnimation::BattleAnimationView>, GET_WORLD std::shared_ptr<World::WorldView>,
// SETTLE and IS_USER_IN_SANDBOX bool, GET_PROVINCE_PRELOAD_INFO std::shared_ptr<std::vector<std::string>>
// (atlas addresses); GET_PROVINCE_OBJECT_ACTIONS and MOVE_BASE go to the popup queue.
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"
#include "core/records/WorldCommand.hpp"

#include <cstdint>

class WorldBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::WORLD;
    static constexpr COMMAND_FAMILY commandF = FAMILY;

    WorldBuffer();

    static void GetProvince();
    static void GetProvinceEnvironment();
    static void GetProvinceObjectActions(std::int64_t objectId);
    static void GetProvinceMovingArmies();
    static void GetProvinceArmiesBattle(std::int64_t id);
    static void GetWorld();
    static void Settle(std::int32_t provinceId);
    static void IsUserInSandbox();
    // true: move the base.
    static void MoveBase(bool move);
    static void GetProvincePreloadInfo();
};
