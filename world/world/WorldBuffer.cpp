/*
 * Connects the map's server commands with the record types their payloads are read into, and sends
 * the client's requests. The constructor does all the registering; the senders are static, keep no
 * state and return nothing. An answer therefore arrives later, through the handler registered
 * under the same command id as the request. A new request that expects an answer needs both a
 * sender and a registration.
 */
#include "world/world/WorldBuffer.hpp"

#include "core/net/BufferExtension.hpp"
#include "core/records/ProvinceObjectView.hpp"
#include "framework/popups/PopupRoute.hpp"
#include "world/world/BattleAnimationView.hpp"
#include "world/world/MoveBaseView.hpp"
#include "world/world/MovingArmyAnimationView.hpp"
#include "world/world/ProvinceEnvironmentView.hpp"
#include "world/world/ProvinceObjectActionsView.hpp"
#include "world/world/ProvinceObjectProtectionView.hpp"
#include "world/world/ProvinceView.hpp"
#include "world/world/WorldView.hpp"

#include <string>
#include <vector>

WorldBuffer::WorldBuffer() : AbstractBuffer(FAMILY) {
    BufferExtension::AddCommand<ProvinceView>(*this, WORLD_COMMAND::GET_PROVINCE);
    BufferExtension::AddCommand<ProvinceEnvironmentView>(*this, WORLD_COMMAND::GET_PROVINCE_ENVIRONMENT);
    BufferExtension::AddPopup<ProvinceObjectActionsView>(*this, WORLD_COMMAND::GET_PROVINCE_OBJECT_ACTIONS);
    // This command and the two map object commands below have no sender in this class; they are
    // only received.
    BufferExtension::AddCommand<ProvinceObjectProtectionView>(
        *this, WORLD_COMMAND::PROVINCE_OBJECT_CHANGE_PROTECTION_STATE);
    // Adding and removing carry the same record type, so only the command id tells a listener
    // which of the two happened.
    BufferExtension::AddCommand<ProvinceObjectView>(*this, WORLD_COMMAND::ADD_MAP_OBJECT);
    BufferExtension::AddCommand<ProvinceObjectView>(*this, WORLD_COMMAND::REMOVE_MAP_OBJECT);
    // One message carries a whole list of marches, not a single march.
    BufferExtension::AddCommand<std::vector<ProvinceAnimation::MovingArmyAnimationView>>(
        *this, WORLD_COMMAND::ARMIES_MOVING);
    BufferExtension::AddCommand<ProvinceAnimation::BattleAnimationView>(*this, WORLD_COMMAND::ARMIES_BATTLE);
    BufferExtension::AddCommand<World::WorldView>(*this, WORLD_COMMAND::GET_WORLD);
    BufferExtension::AddBoolCommand(*this, WORLD_COMMAND::SETTLE);
    BufferExtension::AddBoolCommand(*this, WORLD_COMMAND::IS_USER_IN_SANDBOX);
    // The id serves both directions: it comes in as the question for the popup, and MoveBase sends
    // the player's answer under it.
    BufferExtension::AddPopup<Popup::MoveBaseView>(*this, WORLD_COMMAND::MOVE_BASE);
    BufferExtension::AddCommand<std::vector<std::string>>(*this, WORLD_COMMAND::GET_PROVINCE_PRELOAD_INFO);
}

void WorldBuffer::GetProvince() {
    BufferExtension::Send(FAMILY, WORLD_COMMAND::GET_PROVINCE);
}

void WorldBuffer::GetProvinceEnvironment() {
    BufferExtension::Send(FAMILY, WORLD_COMMAND::GET_PROVINCE_ENVIRONMENT);
}

void WorldBuffer::GetProvinceObjectActions(std::int64_t objectId) {
    BufferExtension::Send(FAMILY, WORLD_COMMAND::GET_PROVINCE_OBJECT_ACTIONS, objectId);
}

// Sends the bare ARMIES_MOVING id, and the list of marches comes back under that id too.
void WorldBuffer::GetProvinceMovingArmies() {
    BufferExtension::Send(FAMILY, WORLD_COMMAND::ARMIES_MOVING);
}

void WorldBuffer::GetProvinceArmiesBattle(std::int64_t id) {
    BufferExtension::Send(FAMILY, WORLD_COMMAND::ARMIES_BATTLE, id);
}

void WorldBuffer::GetWorld() {
    BufferExtension::Send(FAMILY, WORLD_COMMAND::GET_WORLD);
}

void WorldBuffer::Settle(std::int32_t provinceId) {
    BufferExtension::Send(FAMILY, WORLD_COMMAND::SETTLE, provinceId);
}

void WorldBuffer::IsUserInSandbox() {
    BufferExtension::Send(FAMILY, WORLD_COMMAND::IS_USER_IN_SANDBOX);
}

void WorldBuffer::MoveBase(bool move) {
    BufferExtension::Send(FAMILY, WORLD_COMMAND::MOVE_BASE, move);
}

void WorldBuffer::GetProvincePreloadInfo() {
    BufferExtension::Send(FAMILY, WORLD_COMMAND::GET_PROVINCE_PRELOAD_INFO);
}
