#pragma once
// One sprite animation layer of a map object.
#include "core/records/Point.hpp"

#include <boost/describe/class.hpp>

#include <optional>
#include <string>

namespace ProvinceAnimation {

struct SingleAnimationView {
    // Asset address of the layer's frames (an atlas or a single sprite).
    std::string bundleUrl;
    // Mirror the layer horizontally.
    bool inverseY = false;
    // Local position inside the object, in pixels.
    std::optional<Point> positionDelta;
};
BOOST_DESCRIBE_STRUCT(SingleAnimationView, (), (bundleUrl, inverseY, positionDelta))

}  // namespace ProvinceAnimation
