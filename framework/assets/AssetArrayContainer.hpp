#pragma once
// What an array or atlas manager answers: the assets (empty when the load failed) and the address.
#include <memory>
#include <string>
#include <vector>

template <class T>
class AssetArrayContainer {
public:
    virtual ~AssetArrayContainer() = default;
    virtual void SetAssets(std::vector<std::shared_ptr<T>> assets, const std::string& url) = 0;
};
