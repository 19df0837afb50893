#pragma once
// A drawable's place in the world's draw order: a sorting layer by name (its index looked up once per
// name change) and the order inside that layer.
#include "engine/world2d/SortingLayers.hpp"

#include <string>

namespace engine {

struct SortingSlot {
    std::string layerName = "Default";
    int order = 0;

    int layerIndex() const {
        if (resolvedIndex_ < 0 || resolvedName_ != layerName) {
            resolvedName_ = layerName;
            resolvedIndex_ = SortingLayers::IndexOf(layerName);
        }
        return resolvedIndex_;
    }

private:
    mutable std::string resolvedName_;
    mutable int resolvedIndex_ = -1;
};

}  // namespace engine
