#pragma once
// Bus events of the bundle preload.
#include "core/bus/EnumExtensions.hpp"

namespace AssetBundles {

// ASSET_BUNDLE_LOAD_PROGRESS carries a float 0..1; ASSET_BUNDLE_SINGLE_LOADED is never sent.
enum class ASSET_BUNDLE_EVENT {
    ASSET_BUNDLE_LOAD_PROGRESS = 0,
    ASSET_BUNDLE_SINGLE_LOADED = 1,
    ASSET_BUNDLES_LOADED = 2
};
CLIENT_EVENT_ENUM(ASSET_BUNDLE_EVENT, "AssetBundles.ASSET_BUNDLE_EVENT", ASSET_BUNDLE_LOAD_PROGRESS,
                  ASSET_BUNDLE_SINGLE_LOADED, ASSET_BUNDLES_LOADED)

}  // namespace AssetBundles
