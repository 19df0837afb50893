/*
 * Owns the scenes in a map keyed by name and hands out raw pointers into it. The accessors go
 * through Get(), whose first call fills the table and subscribes SetSceneReady. A scene switch
 * lowers the ready flag with SetReady(false), and the next SCENE_LOADED raises it again. A server
 * scene has to be added with AddSceneInfo before SetDefaultScene can find it.
 */
#include "core/startup/SCENE.hpp"

#include "core/bus/Messenger.hpp"
#include "engine/log/Log.hpp"
#include "framework/popups/PopupEvent.hpp"

namespace {

// The map owns the scenes and the pointers only refer to them. Its std::less<> comparator lets
// TryGet search with a string_view without building a string.
struct Registry {
    std::map<std::string, std::unique_ptr<SCENE>, std::less<>> scenes;
    SCENE* loadScene = nullptr;
    SCENE* base = nullptr;
    SCENE* province = nullptr;
    SCENE* world = nullptr;
    SCENE* defaultScene = nullptr;
    SCENE* current = nullptr;
    bool ready = false;

    SCENE* AddBuiltIn(std::string_view name) {
        auto scene = std::make_unique<SCENE>(std::string(name), true);
        // Taken before the move: the map receives the unique_ptr, while the SCENE itself keeps its
        // address.
        SCENE* raw = scene.get();
        scenes.emplace(std::string(name), std::move(scene));
        return raw;
    }

    void Fill() {
        // Destroys the scenes held so far, so pointers obtained before a Reset must be fetched
        // again.
        scenes.clear();
        loadScene = AddBuiltIn(SCENE::LOAD_SCENE_NAME);
        base = AddBuiltIn(SCENE::BASE_NAME);
        province = AddBuiltIn(SCENE::PROVINCE_NAME);
        world = AddBuiltIn(SCENE::WORLD_NAME);
        defaultScene = nullptr;
        current = loadScene;
        ready = false;
    }
};

Registry& Get() {
    static Registry* registry = [] {
        auto* r = new Registry();  // never destroyed: SCENE pointers outlive static destruction
        r->Fill();
        Messenger<>::AddListener(POPUP_EVENT::SCENE_LOADED, Callback<void()>(&SCENE::SetSceneReady), nullptr);
        return r;
    }();
    return *registry;
}

}  // namespace

SCENE* SCENE::LOAD_SCENE() {
    return Get().loadScene;
}
SCENE* SCENE::BASE() {
    return Get().base;
}
SCENE* SCENE::PROVINCE() {
    return Get().province;
}
SCENE* SCENE::WORLD() {
    return Get().world;
}
SCENE* SCENE::DEFAULT_SCENE() {
    return Get().defaultScene;
}
SCENE* SCENE::Current() {
    return Get().current;
}
void SCENE::SetCurrent(SCENE* scene) {
    Get().current = scene;
}
bool SCENE::Ready() {
    return Get().ready;
}
void SCENE::SetReady(bool ready) {
    Get().ready = ready;
}

const std::map<std::string, std::unique_ptr<SCENE>, std::less<>>& SCENE::allScenes() {
    return Get().scenes;
}

SCENE& SCENE::AddSceneInfo(const std::string& name, SceneBundleInfo info) {
    auto& scenes = Get().scenes;
    // A known scene keeps its object and its Downloaded flag; only Info is replaced. Bundles
    // attached to "Base" are therefore not fetched on a switch, because that scene starts as
    // downloaded.
    auto it = scenes.find(name);
    if (it == scenes.end()) {
        it = scenes.emplace(name, std::make_unique<SCENE>(name)).first;
    }
    it->second->Info = std::move(info);
    return *it->second;
}

bool SCENE::SetDefaultScene(std::string_view name) {
    SCENE* scene = TryGet(name);
    if (scene == nullptr) {
        engine::Log::Error(fmt::format("Default scene {} is not registered; keeping {}", name,
                                       Get().defaultScene ? Get().defaultScene->Name : "none"));
        return false;
    }
    Get().defaultScene = scene;
    return true;
}

SCENE* SCENE::TryGet(std::string_view name) {
    auto& scenes = Get().scenes;
    const auto it = scenes.find(name);
    return it == scenes.end() ? nullptr : it->second.get();
}

void SCENE::SetSceneReady() {
    Get().ready = true;
}

void SCENE::Reset() {
    Get().Fill();
}
