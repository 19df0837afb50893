#pragma once
// The province map (GET_PROVINCE).
#include "core/records/Point.hpp"
#include "core/records/ProvinceObjectView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <vector>

struct ProvinceView {
    // In grid points.
    Point provinceSize;
    // The player's own castle, in pixels.
    std::optional<Point> userCastlePoint;
    std::int32_t pixelsPerPoint = 0;
    std::int64_t provinceId = 0;
    // Castles, farms and strike targets.
    std::vector<ProvinceObjectView> userObjects;
};
BOOST_DESCRIBE_STRUCT(ProvinceView, (),
                      (provinceSize, userCastlePoint, pixelsPerPoint, provinceId, userObjects))
