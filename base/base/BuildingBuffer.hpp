#pragma once
// The BUILDING family's buffer: registers the family's server commands and sends its requests.
//
// Published on the bus: BASE std::shared_ptr<BaseView>, UPDATE_BUILDING_INFO
// std::shared_ptr<BuildingCellView>, COLLECT_RESOURCES std::shared_ptr<UI::CollectResourcesResultView>,
// BUILDERS_BUSY std::shared_ptr<BuildersBusyView>; BUILDING_INFO and BUILDING_UPGRADE_INFO go to the popup
// queue.
#include "base/base/BuildingCommand.hpp"
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"

#include <cstdint>

class BuildingBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::BUILDING;
    static constexpr COMMAND_FAMILY commandF = FAMILY;

    BuildingBuffer();

    static void GetUserBase();
    static void GetBuildingInfo(std::int32_t cellId);
    static void GetBuildingUpgradeInfo(std::int32_t cellId);
    // [cellId, buildingId, instant, level]; the server answers with UPDATE_BUILDING_INFO.
    static void Build(std::int32_t cellId, std::int32_t buildingId, bool instant, std::int32_t level);
    static void UpdateBuildingInfo(std::int32_t cellId);
    static void CollectResources(std::int32_t cellId);
    // [cellId, buildingId]: are the builders free for this building?
    static void IsBuildersAvailable(std::int32_t cellId, std::int32_t buildingId);
    // Each time a cell's radial menu opens; no reply.
    static void OnCellClicked(std::int32_t cellId);
};
