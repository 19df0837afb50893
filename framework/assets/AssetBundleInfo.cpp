/*
 * Splits a bundle address at its "%" signs into the fields of a record, leaving a number that does
 * not parse at 0.
 */
#include "framework/assets/AssetBundleInfo.hpp"

#include "framework/assets/Utility.hpp"

#include <charconv>
#include <vector>

namespace {

// The parts are views into text, which must outlive them. Empty parts are kept: "a%%b" gives "a",
// "" and "b".
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) {
            return parts;
        }
        start = at + 1;
    }
}

}  // namespace

AssetBundleInfo AssetBundleInfo::FromUrl(std::string_view text) {
    AssetBundleInfo info;
    info.rawUrl = std::string(text);
    const auto parts = Split(text, '%');
    if (parts.size() < 4) {
        return info;
    }
    info.type = std::string(parts[0]);
    info.name = std::string(parts[2]);
    // The base brings its own slash: "files/" and "ui" give "files/", the platform folder, then
    // "/ui".
    info.url = std::string(parts[1]) + AssetBundles::Utility::GetPlatformForAssetBundles() + "/" + info.name;
    uint32_t version = 0;
    const auto parsed = std::from_chars(parts[3].data(), parts[3].data() + parts[3].size(), version);
    // The whole part must be a number: "3" gives 3, but "3x" gives 0.
    info.version = parsed.ec == std::errc() && parsed.ptr == parts[3].data() + parts[3].size() ? version : 0;
    // The size is read only from exactly five parts; "2048" becomes 2.
    if (parts.size() == 5) {
        float size = 0.0f;
        const auto s = std::from_chars(parts[4].data(), parts[4].data() + parts[4].size(), size);
        info.size = s.ec == std::errc() && s.ptr == parts[4].data() + parts[4].size()
                        ? size * (1.0f / 1024.0f)
                        : 0.0f;
    }
    return info;
}

bool AssetBundleInfo::IsLocalBundle() const {
    // The record does not keep the base by itself, so the raw address is split again.
    const auto parts = Split(rawUrl, '%');
    return parts.size() >= 4 && parts[1] == LOCAL_BASE;
}
