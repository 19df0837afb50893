#pragma once
// What an asset manager answers: the asset (nullptr when the load failed) and the address it was asked for.
#include <memory>
#include <string>

template <class T>
class AssetContainer {
public:
    virtual ~AssetContainer() = default;
    virtual void SetAsset(std::shared_ptr<T> asset, const std::string& url) = 0;
};
