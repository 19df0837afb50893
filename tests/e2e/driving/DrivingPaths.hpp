#pragma once
// Scene paths of the base that the driving tests aim at.
namespace e2e {

inline constexpr const char* kTownHall = "BaseWorld/Map/Background/Map/BuildingCells/Cell0";
inline constexpr const char* kTownHallMenu = "BaseWorld/Map/Background/Map/BuildingCells/Cell0/BuildingMenu";

}  // namespace e2e
