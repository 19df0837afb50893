/*
 * Links the building screens to the server's BUILDING commands. The constructor registers which
 * record type each reply is read as and whether it goes out as a message or as a popup. The static
 * methods only send; they return nothing, so a caller gets its answer through those registrations.
 */
#include "base/base/BuildingBuffer.hpp"

#include "base/base/BaseView.hpp"
#include "base/base/BuildersBusyView.hpp"
#include "base/base/BuildingCellView.hpp"
#include "base/base/BuildingInfoPopupView.hpp"
#include "base/base/BuildingUpgradePopupView.hpp"
#include "base/base/CollectResourcesResultView.hpp"
#include "core/net/BufferExtension.hpp"
#include "framework/popups/PopupRoute.hpp"

// The record type given here has to match the one listeners subscribe with, as the upgrade popup
// does for BuildingCellView and BuildersBusyView. A new command with a reply needs its own line
// here.
BuildingBuffer::BuildingBuffer() : AbstractBuffer(FAMILY) {
    BufferExtension::AddCommand<BaseView>(*this, BUILDING_COMMAND::BASE);
    BufferExtension::AddPopup<BuildingInfoPopupView>(*this, BUILDING_COMMAND::BUILDING_INFO);
    BufferExtension::AddPopup<BuildingUpgradePopupView>(*this, BUILDING_COMMAND::BUILDING_UPGRADE_INFO);
    BufferExtension::AddCommand<BuildingCellView>(*this, BUILDING_COMMAND::UPDATE_BUILDING_INFO);
    BufferExtension::AddCommand<UI::CollectResourcesResultView>(*this, BUILDING_COMMAND::COLLECT_RESOURCES);
    BufferExtension::AddCommand<BuildersBusyView>(*this, BUILDING_COMMAND::BUILDERS_BUSY);
}

void BuildingBuffer::GetUserBase() {
    BufferExtension::Send(FAMILY, BUILDING_COMMAND::BASE);
}

void BuildingBuffer::GetBuildingInfo(std::int32_t cellId) {
    BufferExtension::Send(FAMILY, BUILDING_COMMAND::BUILDING_INFO, cellId);
}

void BuildingBuffer::GetBuildingUpgradeInfo(std::int32_t cellId) {
    BufferExtension::Send(FAMILY, BUILDING_COMMAND::BUILDING_UPGRADE_INFO, cellId);
}

// The arguments are sent by position, so their order is part of the protocol: Build(5, 12, false,
// 3) sends 5, 12, false, 3.
void BuildingBuffer::Build(std::int32_t cellId, std::int32_t buildingId, bool instant, std::int32_t level) {
    BufferExtension::Send(FAMILY, BUILDING_COMMAND::BUILD, cellId, buildingId, instant, level);
}

void BuildingBuffer::UpdateBuildingInfo(std::int32_t cellId) {
    BufferExtension::Send(FAMILY, BUILDING_COMMAND::UPDATE_BUILDING_INFO, cellId);
}

void BuildingBuffer::CollectResources(std::int32_t cellId) {
    BufferExtension::Send(FAMILY, BUILDING_COMMAND::COLLECT_RESOURCES, cellId);
}

void BuildingBuffer::IsBuildersAvailable(std::int32_t cellId, std::int32_t buildingId) {
    BufferExtension::Send(FAMILY, BUILDING_COMMAND::BUILDERS_BUSY, cellId, buildingId);
}

void BuildingBuffer::OnCellClicked(std::int32_t cellId) {
    BufferExtension::Send(FAMILY, BUILDING_COMMAND::BUILDING_TAP, cellId);
}
