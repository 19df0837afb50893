#pragma once
// Scene paths of the base that the driving tests aim at.
namespace e2e {

inline constexpr const char* kTownHall = "Base/BaseContent/Map/BuildingCells/Cell0";
inline constexpr const char* kTownHallMenu = "Base/BaseContent/Map/BuildingCells/Cell0/BuildingMenu";

}  // namespace e2e
