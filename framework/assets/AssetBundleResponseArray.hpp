#pragma once
// The answer to an array request (an asset with its sub-assets).
#include "framework/assets/AssetBundleInfo.hpp"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace AssetBundles {

template <class T>
struct AssetBundleResponseArray {
    AssetBundleInfo bundleInfo;
    std::string assetName;
    std::vector<std::shared_ptr<T>> assets;
    std::vector<std::any> data;
};

}  // namespace AssetBundles
