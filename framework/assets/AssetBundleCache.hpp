#pragma once
// A bundle the manager keeps in memory for the rest of the process.
#include "engine/assets/AssetBundle.hpp"

#include <memory>

namespace AssetBundles {

struct AssetBundleCache {
    std::shared_ptr<engine::AssetBundle> assetBundle;
};

}  // namespace AssetBundles
