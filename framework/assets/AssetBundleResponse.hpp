#pragma once
// The answer to a single-asset request; data comes back as the requester gave it.
#include "framework/assets/AssetBundleInfo.hpp"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace AssetBundles {

template <class T>
struct AssetBundleResponse {
    AssetBundleInfo bundleInfo;
    std::string assetName;
    std::shared_ptr<T> asset;
    std::vector<std::any> data;
};

}  // namespace AssetBundles
