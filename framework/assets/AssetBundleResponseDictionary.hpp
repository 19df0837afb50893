#pragma once
// The answer to a request for several named assets of one bundle (absent ones map to nullptr).
#include "framework/assets/AssetBundleInfo.hpp"

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace AssetBundles {

template <class T>
struct AssetBundleResponseDictionary {
    AssetBundleInfo bundleInfo;
    std::vector<std::string> assetsNames;
    std::map<std::string, std::shared_ptr<T>> assets;
    std::vector<std::any> data;
};

}  // namespace AssetBundles
