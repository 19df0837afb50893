/*
 * Returns the running platform's name when it exactly matches a known bundle folder, otherwise an
 * empty string, which callers must be ready to handle.
 */
#include "framework/assets/Utility.hpp"

#include "engine/platform/Application.hpp"

#include <array>

namespace AssetBundles {

std::string Utility::GetPlatformForAssetBundles() {
    static constexpr std::array<std::string_view, 5> kKnown{"Android", "iOS", "OSX", "Windows", "WebGL"};
    const std::string& platform = engine::Application::platform();
    for (const auto known : kKnown) {
        if (platform == known) {
            return platform;
        }
    }
    return {};
}

}  // namespace AssetBundles
