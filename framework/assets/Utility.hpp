#pragma once
// The platform folder of the bundle download addresses.
#include <string>
#include <string_view>

namespace AssetBundles {

class Utility {
public:
    static constexpr std::string_view AssetBundlesOutputPath = "AssetBundles";

    // "Android", "iOS", "OSX", "Windows" or "WebGL" for those platforms; empty for any other.
    static std::string GetPlatformForAssetBundles();
};

}  // namespace AssetBundles
