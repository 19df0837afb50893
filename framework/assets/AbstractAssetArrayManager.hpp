/*
 * Answers a request for an asset array by checking the address, looking in the cache and, on a
 * miss, asking the bundle manager, whose callback fills the cache and then calls the receiver. The
 * overloads wrap a raw receiver or a plain function in a ReceiverRef and end in the one virtual
 * method. A cache hit calls the receiver before GetAssetArray returns, so callers must be ready
 * for an answer during the call as well as after it.
 */
#pragma once
// Base of the array managers: an asset with its sub-assets by address "bundle#asset", cached per bundle
// (10 arrays per bundle). Only the count of "#" parts is checked: an empty asset name is asked for as it is.
#include "engine/log/Log.hpp"
#include "engine/runtime/Component.hpp"
#include "framework/assets/AssetArrayContainer.hpp"
#include "framework/assets/AssetBundleManager.hpp"
#include "framework/assets/LimitedSizeDictionary.hpp"
#include "framework/assets/ReceiverRef.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

template <class T>
class AbstractAssetArrayManager : public engine::Component {
public:
    static constexpr int CACHE_SIZE = 10;
    using Assets = std::vector<std::shared_ptr<T>>;
    using Receiver = AssetArrayContainer<T>;

    // Lets a plain function stand in as a receiver; the address is dropped, so the function gets
    // only the assets.
    class AssetActionWrapper final : public Receiver {
    public:
        explicit AssetActionWrapper(std::function<void(Assets)> action) : assetAction(std::move(action)) {}
        void SetAssets(Assets assets, const std::string&) override {
            if (!assetAction) {
                engine::Log::Error("Asset action is null");
                return;
            }
            assetAction(std::move(assets));
        }
        std::function<void(Assets)> assetAction;
    };

    std::map<std::string, LimitedSizeDictionary<std::string, Assets>> cache;

    // True means answered from the cache or handed to the loader, not that assets were found; on
    // false the receiver is not called. A derived class that overrides this hides the other two
    // overloads unless it names them in a using declaration.
    virtual bool GetAssetArray(const std::string& url, ReceiverRef<Receiver> receiver);
    bool GetAssetArray(const std::string& url, Receiver* receiver) {
        return GetAssetArray(url, ReceiverRef<Receiver>(receiver));
    }
    bool GetAssetArray(const std::string& url, std::function<void(Assets)> action) {
        return GetAssetArray(url, ReceiverRef<Receiver>(std::shared_ptr<Receiver>(
                                      std::make_shared<AssetActionWrapper>(std::move(action)))));
    }

    void ClearCache() { cache.clear(); }
    // Null on a miss. The result points into the cache, so it must not be kept across a change to
    // the cache.
    const Assets* FindInCache(const std::string& bundleName, const std::string& assetName) const {
        const auto it = cache.find(bundleName);
        return it == cache.end() ? nullptr : it->second.Find(assetName);
    }

protected:
    // Drops every cached array holding this asset.
    void ForgetAsset(const T* asset) {
        for (auto& [bundle, arrays] : cache) {
            // Names are collected first because removing an entry inside the loop would disturb
            // the container being walked. The break lists a name once even if its array holds the
            // asset twice.
            std::vector<std::string> keys;
            for (const auto& [name, assets] : arrays.entries()) {
                for (const auto& a : assets) {
                    if (a.get() == asset) {
                        keys.push_back(name);
                        break;
                    }
                }
            }
            for (const auto& key : keys) {
                arrays.Remove(key);
            }
        }
    }
};

template <class T>
bool AbstractAssetArrayManager<T>::GetAssetArray(const std::string& url, ReceiverRef<Receiver> receiver) {
    if (url.empty()) {
        engine::Log::Error("Empty asset url!!!");
        return false;
    }
    const auto hash = url.find('#');
    // Exactly one "#" passes: "ab%files/%ui%3#icons" splits into the bundle "ab%files/%ui%3" and
    // the asset "icons", while "a" and "a#b#c" are refused.
    if (hash == std::string::npos || url.find('#', hash + 1) != std::string::npos) {
        engine::Log::Error("Invalid asset url: " + url);
        return false;
    }
    AssetBundleInfo info = AssetBundleInfo::FromUrl(std::string_view(url).substr(0, hash));
    // A scene bundle or an address with fewer than four "%" parts stops here, without a log entry.
    if (!info.IsAssetBundle()) {
        return false;
    }
    std::string assetName = url.substr(hash + 1);
    if (const Assets* cached = FindInCache(info.name, assetName)) {
        if (auto* r = receiver.Get()) {
            r->SetAssets(*cached, url);
        }
        return true;
    }
    auto* loader = AssetBundles::AssetBundleManager::Instance;
    if (loader == nullptr) {
        engine::Log::Error("No asset bundle manager to load " + url);
        return false;
    }
    // The load can outlast this component, so the callback holds a Ref and checks it instead of
    // using a bare this.
    engine::Ref<engine::Component> self(this);
    loader->GetArrayFromAssetBundle<T>(
        std::move(info), std::move(assetName),
        [self](AssetBundles::AssetBundleResponseArray<T> response) {
            // The receiver travels with the request as its first data item. The cast must name
            // exactly the type stored there, or std::any_cast throws.
            auto receiver = std::any_cast<ReceiverRef<Receiver>>(response.data.at(0));
            // An empty result is not cached, so a later request tries the load again. The receiver
            // is answered even if the manager is gone.
            if (auto* manager = static_cast<AbstractAssetArrayManager*>(self.Get());
                manager && !response.assets.empty()) {
                // The bundle's dictionary is created on its first array and reused afterwards. The
                // array is copied here because the receiver's call below moves it away.
                manager->cache.try_emplace(response.bundleInfo.name, CACHE_SIZE)
                    .first->second.Add(response.assetName, response.assets);
            }
            if (auto* r = receiver.Get()) {
                r->SetAssets(std::move(response.assets),
                             response.bundleInfo.rawUrl + "#" + response.assetName);
            }
        },
        {std::any(std::move(receiver))});
    return true;
}
