#pragma once
// Base of the typed asset managers (sprites, templates): answers an asset address "bundle#asset" from its
// per-bundle cache (10 assets per bundle, first in first out) or through the bundle loader.
#include "engine/log/Log.hpp"
#include "engine/runtime/Component.hpp"
#include "framework/assets/AssetBundleManager.hpp"
#include "framework/assets/AssetContainer.hpp"
#include "framework/assets/LimitedSizeDictionary.hpp"
#include "framework/assets/ReceiverRef.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

template <class T>
class AbstractAssetManager : public engine::Component {
public:
    static constexpr int CACHE_SIZE = 10;
    using Cache = std::map<std::string, LimitedSizeDictionary<std::string, std::shared_ptr<T>>>;

    // Calls assetAction from SetAsset.
    class AssetActionWrapper final : public AssetContainer<T> {
    public:
        explicit AssetActionWrapper(std::function<void(std::shared_ptr<T>)> action)
            : assetAction(std::move(action)) {}
        void SetAsset(std::shared_ptr<T> asset, const std::string&) override {
            if (!assetAction) {
                engine::Log::Error("Asset action is null");
                return;
            }
            assetAction(std::move(asset));
        }
        std::function<void(std::shared_ptr<T>)> assetAction;
    };

    Cache cache;

    // The folder of built-in resources searched in debug builds; this client carries none, so it is unused.
    virtual std::string DebugResourcesDirectory() const = 0;
    // True when answered from the cache or handed to the bundle loader; false (the receiver is never called)
    // when the address is refused. A receiver that is a component and goes away meanwhile is not called.
    virtual bool GetAsset(const std::string& url, ReceiverRef<AssetContainer<T>> receiver) {
        return GetBundleAsset(url, std::move(receiver));
    }
    bool GetAsset(const std::string& url, AssetContainer<T>* receiver) {
        return GetAsset(url, ReceiverRef<AssetContainer<T>>(receiver));
    }
    bool GetAsset(const std::string& url, std::shared_ptr<AssetContainer<T>> receiver) {
        return GetAsset(url, ReceiverRef<AssetContainer<T>>(std::move(receiver)));
    }
    bool GetAsset(const std::string& url, std::function<void(std::shared_ptr<T>)> action) {
        return GetAsset(
            url, std::shared_ptr<AssetContainer<T>>(std::make_shared<AssetActionWrapper>(std::move(action))));
    }

    void ClearCache() { cache.clear(); }
    // nullptr when not cached.
    std::shared_ptr<T> FindInCache(const std::string& bundleName, const std::string& assetName) const {
        const auto it = cache.find(bundleName);
        const auto* value = it == cache.end() ? nullptr : it->second.Find(assetName);
        return value ? *value : nullptr;
    }

protected:
    void StoreInCache(const std::string& bundleName, const std::string& assetName, std::shared_ptr<T> asset) {
        cache.try_emplace(bundleName, CACHE_SIZE).first->second.Add(assetName, std::move(asset));
    }
    // Drops every cached entry holding this asset (a sprite released at reference count 0).
    void ForgetAsset(const T* asset) {
        for (auto& [bundle, assets] : cache) {
            std::vector<std::string> keys;
            for (const auto& [name, value] : assets.entries()) {
                if (value.get() == asset) {
                    keys.push_back(name);
                }
            }
            for (const auto& key : keys) {
                assets.Remove(key);
            }
        }
    }
    bool GetBundleAsset(const std::string& url, ReceiverRef<AssetContainer<T>> receiver) {
        if (url.empty()) {
            engine::Log::Error("Empty asset url!!!");
            return false;
        }
        const auto hash = url.find('#');
        const bool twoParts = hash != std::string::npos && url.find('#', hash + 1) == std::string::npos;
        if (!twoParts || hash == 0 || hash + 1 == url.size()) {
            engine::Log::Error("Invalid asset url: " + url);
            return false;
        }
        AssetBundleInfo info = AssetBundleInfo::FromUrl(std::string_view(url).substr(0, hash));
        if (!info.IsAssetBundle()) {
            return false;
        }
        std::string assetName = url.substr(hash + 1);
        if (auto cached = FindInCache(info.name, assetName)) {
            if (auto* r = receiver.Get()) {
                r->SetAsset(std::move(cached), url);
            }
            return true;
        }
        auto* loader = AssetBundles::AssetBundleManager::Instance;
        if (loader == nullptr) {
            engine::Log::Error("No asset bundle manager to load " + url);
            return false;
        }
        engine::Ref<engine::Component> self(this);
        loader->GetFromAssetBundle<T>(
            std::move(info), std::move(assetName),
            [self](AssetBundles::AssetBundleResponse<T> response) {
                auto receiver = std::any_cast<ReceiverRef<AssetContainer<T>>>(response.data.at(0));
                if (auto* manager = static_cast<AbstractAssetManager*>(self.Get());
                    manager && response.asset) {
                    manager->StoreInCache(response.bundleInfo.name, response.assetName, response.asset);
                }
                if (auto* r = receiver.Get()) {
                    r->SetAsset(std::move(response.asset),
                                response.bundleInfo.rawUrl + "#" + response.assetName);
                }
            },
            {std::any(std::move(receiver))});
        return true;
    }
};
