/*
 * Binds the family's incoming commands to view types and sends its outgoing requests. The
 * constructor decides how a reply travels: as a popup, as a bool or as a view on the bus. The
 * static senders need no instance and return nothing, so a result arrives later through those
 * registrations. Arguments are sent by position, so their order is part of the message format.
 */
#include "base/army/ArmyBuffer.hpp"

#include "base/army/RemoveUnitView.hpp"
#include "base/army/SingleArmyUnitView.hpp"
#include "base/army/TrainingBoostView.hpp"
#include "base/army/TrainingView.hpp"
#include "core/net/BufferExtension.hpp"
#include "framework/popups/PopupRoute.hpp"

// TRY_REMOVE_UNIT, HIRE_UNITS and BUY_TRAINING_BOOST are not registered here, because they are
// sent without a reply of their own.
ArmyBuffer::ArmyBuffer() : AbstractBuffer(FAMILY) {
    BufferExtension::AddPopup<Army::TrainingView>(*this, ARMY_COMMAND::GET_ARMY);
    BufferExtension::AddPopup<Army::SingleArmyUnitView>(*this, ARMY_COMMAND::SINGLE_ARMY_UNIT);
    BufferExtension::AddPopup<Army::RemoveUnitView>(*this, ARMY_COMMAND::REMOVE_UNIT);
    BufferExtension::AddBoolCommand(*this, ARMY_COMMAND::ADD_HERO);
    BufferExtension::AddBoolCommand(*this, ARMY_COMMAND::REMOVE_HERO);
    BufferExtension::AddCommand<Army::TrainingBoostView>(*this, ARMY_COMMAND::TRAINING_BOOST);
    // The same view type as GET_ARMY, but published on the bus, so an update reaches listeners
    // without queueing another popup.
    BufferExtension::AddCommand<Army::TrainingView>(*this, ARMY_COMMAND::UPDATE_ARMY);
}

void ArmyBuffer::GetArmy(Army::ARMY_TYPE armyType) {
    BufferExtension::Send(FAMILY, ARMY_COMMAND::GET_ARMY, armyType);
}

void ArmyBuffer::TryRemoveUnit(std::int32_t unitId, std::int32_t amount, Army::ARMY_TYPE armyType) {
    BufferExtension::Send(FAMILY, ARMY_COMMAND::TRY_REMOVE_UNIT, unitId, amount, armyType);
}

void ArmyBuffer::HireUnits(std::int32_t unitId, std::int32_t amount, Army::ARMY_TYPE armyType) {
    BufferExtension::Send(FAMILY, ARMY_COMMAND::HIRE_UNITS, unitId, amount, armyType);
}

void ArmyBuffer::GetSingleArmyUnit(std::int32_t unitId, Army::ARMY_TYPE armyType) {
    BufferExtension::Send(FAMILY, ARMY_COMMAND::SINGLE_ARMY_UNIT, unitId, armyType);
}

// Asks for the dismiss popup and removes nothing; the removal itself is requested by
// TryRemoveUnit, which also carries the amount.
void ArmyBuffer::GetRemoveUnit(std::int32_t unitId, Army::ARMY_TYPE armyType) {
    BufferExtension::Send(FAMILY, ARMY_COMMAND::REMOVE_UNIT, unitId, armyType);
}

void ArmyBuffer::AddHero(std::int32_t heroId, Army::ARMY_TYPE armyType) {
    BufferExtension::Send(FAMILY, ARMY_COMMAND::ADD_HERO, heroId, armyType);
}

// No hero id is sent: the army type alone says which army gives up its hero.
void ArmyBuffer::RemoveHero(Army::ARMY_TYPE armyType) {
    BufferExtension::Send(FAMILY, ARMY_COMMAND::REMOVE_HERO, armyType);
}

void ArmyBuffer::GetTrainingBoost(Army::ARMY_TYPE armyType) {
    BufferExtension::Send(FAMILY, ARMY_COMMAND::TRAINING_BOOST, armyType);
}

void ArmyBuffer::BuyTrainingBoost(Army::ARMY_TYPE armyType) {
    BufferExtension::Send(FAMILY, ARMY_COMMAND::BUY_TRAINING_BOOST, armyType);
}
