/*
 * Holds one province's id, name, required level and status as plain data. Reflection reports the
 * member names as spelled here, so renaming requieredTownHallLevel changes its described name too.
 */
#pragma once
// One province of the world chain.
#include "world/world/WorldProvinceStatus.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace World {

struct WorldProvinceView {
    std::int32_t provinceId = 0;
    std::int32_t requieredTownHallLevel = 0;
    std::string provinceName;
    WORLD_PROVINCE_STATUS provinceStatus = WORLD_PROVINCE_STATUS::UNKNOWN;
};
BOOST_DESCRIBE_STRUCT(WorldProvinceView, (),
                      (provinceId, requieredTownHallLevel, provinceName, provinceStatus))

}  // namespace World
