#pragma once
// A bundle address parsed: "type%base%name%version[%size]", e.g. "ab%files/%ui%3%2048".
#include <cstdint>
#include <string>
#include <string_view>

struct AssetBundleInfo {
    static constexpr std::string_view ASSET_TYPE = "ab";
    static constexpr std::string_view SCENE_TYPE = "sb";
    // base, platform folder, "/", name.
    static constexpr std::string_view URL_TEMPLATE = "{0}{1}/{2}";
    // The base of the bundles the client carries built in: read from its own folder, never downloaded.
    static constexpr std::string_view LOCAL_BASE = "localbundle";

    std::string url;
    std::string rawUrl;
    uint32_t version = 0;
    std::string type;
    float size = 0.0f;  // the size part / 1024: kilobytes when the server gives bytes
    std::string name;

    // Never fails: a text with fewer than four "%" parts gives a record with only rawUrl set.
    static AssetBundleInfo FromUrl(std::string_view text);

    bool IsAssetBundle() const { return type == ASSET_TYPE; }
    bool IsSceneBundle() const { return type == SCENE_TYPE; }
    // The address's base is LOCAL_BASE ("ab%localbundle%popup%1").
    bool IsLocalBundle() const;
    bool operator==(const AssetBundleInfo&) const = default;
};
