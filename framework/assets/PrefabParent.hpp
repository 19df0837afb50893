#pragma once
// A template slot: shows at most one instance of a template as a child of its object and finds in it a
// script of type T. Empty (no address), loading (address set, no script) or loaded (script found).
#include "engine/log/Log.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/TemplateLibrary.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "framework/assets/AssetContainer.hpp"
#include "framework/assets/PrefabsManager.hpp"

#include <boost/core/demangle.hpp>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

template <class T>
class PrefabParent : public engine::Component, public AssetContainer<engine::Template> {
public:
    engine::Ref<T> script;
    engine::Ref<engine::SceneObject> obj;
    std::string prefabUrl;
    std::function<void()> onLoad;

    bool isLoaded() const { return static_cast<bool>(script); }
    bool isLoading() const { return !isLoaded() && !prefabUrl.empty(); }

    // Shows the template at an asset address (see the states above).
    void SetUrl(const std::string& url) {
        if (isLoaded() && url != prefabUrl) {
            DestroyPrefab();
        }
        if (!isLoaded() && prefabUrl.empty()) {
            prefabUrl = url;
            auto* manager = PrefabsManager::Instance;
            if (manager == nullptr) {
                engine::Log::Error("No PrefabsManager to load " + url);
                prefabUrl.clear();
                return;
            }
            // A refused address never gets an answer: the slot goes back to empty instead of waiting forever.
            if (!manager->GetAsset(url, static_cast<AssetContainer<engine::Template>*>(this))) {
                if (prefabUrl == url && !isLoaded()) {
                    prefabUrl.clear();
                }
            }
            return;
        }
        if (isLoaded()) {
            RunOnLoad();
        }
    }
    void SetAction(std::function<void()> action) { onLoad = std::move(action); }

    void SetAsset(std::shared_ptr<engine::Template> prefab, const std::string& url) override {
        if (!prefab) {
            engine::Log::Error("Prefab is null - " + url);
            return;
        }
        SetPrefabFromUrl(engine::TemplateLoader::Instantiate(*prefab, gameObject()), url);
    }

    virtual void SetPrefabFromUrl(engine::SceneObject* instance, const std::string& url) {
        if (instance != nullptr && url == prefabUrl) {
            SetPrefab(instance);
        } else if (instance != nullptr) {
            engine::Object::Destroy(instance);  // the slot moved on to another address meanwhile
        } else if (url == prefabUrl) {
            script.Reset();
            prefabUrl.clear();
            onLoad = nullptr;
        }
    }

    // The template of that name among the application's built-in ones.
    virtual void SetResourcesUri(const std::string& uri) {
        SetPrefabFromObject(engine::TemplateLibrary::Builtin()->LoadTemplate(uri), uri);
    }

    // Adopts an existing object as the instance, moving it under this slot's object (world position kept).
    virtual void SetPrefabFromOther(engine::SceneObject* object, std::string uri) {
        if (object == nullptr) {
            return;
        }
        if (uri.empty()) {
            uri = object->name();
        }
        if (isLoaded() && prefabUrl != uri) {
            DestroyPrefab();
        }
        if (!isLoaded() && prefabUrl.empty()) {
            prefabUrl = uri;
            const engine::Vec3 world = object->transform().position();
            object->SetParent(gameObject());
            object->transform().SetPosition(world);
            SetPrefab(object);
        }
    }

    virtual void SetPrefabFromObject(std::shared_ptr<engine::Template> prefab, std::string uri) {
        if (!prefab) {
            return;
        }
        if (uri.empty()) {
            uri = prefab->name();
        }
        if (isLoaded() && prefabUrl != uri) {
            DestroyPrefab();
        }
        if (!isLoaded() && prefabUrl.empty()) {
            engine::SceneObject* instance = engine::TemplateLoader::Instantiate(*prefab, gameObject());
            if (instance == nullptr) {
                return;  // the loader said why; the slot stays empty
            }
            prefabUrl = uri;
            SetPrefab(instance);
        } else if (isLoaded()) {
            RunOnLoad();
        }
    }

    // Destroys the instance and empties the slot; onLoad is kept.
    virtual void DestroyPrefab() {
        if (auto* instance = obj.Get()) {
            engine::Object::Destroy(instance);
        }
        script.Reset();
        obj.Reset();
        prefabUrl.clear();
    }

protected:
    void SetPrefab(engine::SceneObject* instance) {
        obj = instance;
        T* found = instance->GetComponent<T>();
        if (found == nullptr) {
            found = instance->GetComponentInChildren<T>();
        }
        if (found == nullptr) {
            engine::Log::Error("Prefab " + instance->name() + " does not contain " +
                               boost::core::demangle(typeid(T).name()));
            return;
        }
        script = found;
        RunOnLoad();
    }

    void RunOnLoad() {
        auto action = std::move(onLoad);
        onLoad = nullptr;
        if (action) {
            action();
        }
    }
};
