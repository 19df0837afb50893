#pragma once
// The scene registry: the client's four scenes and the ones the server names, each with the bundles it
// needs; the scene on show, whether it has reported ready, and the server's default scene. Scenes are
// never removed, so a SCENE* stays valid for the process. The registry fills itself on first use and
// then listens to POPUP_EVENT SCENE_LOADED for ever. Main thread only.
#include "core/startup/SceneBundleInfo.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class SCENE {
public:
    static constexpr std::string_view LOAD_SCENE_NAME = "LoadScene";
    static constexpr std::string_view BASE_NAME = "Base";
    static constexpr std::string_view PROVINCE_NAME = "Province";
    static constexpr std::string_view WORLD_NAME = "World";

    explicit SCENE(std::string name, bool downloaded = false)
        : Name(std::move(name)), Downloaded(downloaded) {}

    // The engine's scene name, also the registry key.
    const std::string Name;
    // The bundles the scene needs; none for the built-in scenes.
    std::optional<SceneBundleInfo> Info;
    // Its bundles are loaded (the built-in scenes start so).
    bool Downloaded = false;
    bool IsActive() const { return Current() == this; }

    static SCENE* LOAD_SCENE();
    static SCENE* BASE();
    static SCENE* PROVINCE();
    static SCENE* WORLD();
    // None until the server names one.
    static SCENE* DEFAULT_SCENE();
    // The scene on show; the load scene at start.
    static SCENE* Current();
    static void SetCurrent(SCENE* scene);
    // The scene on show has reported POPUP_EVENT SCENE_LOADED.
    static bool Ready();
    static void SetReady(bool ready);

    static const std::map<std::string, std::unique_ptr<SCENE>, std::less<>>& allScenes();

    // Attaches bundle information to the named scene, registering it (not downloaded) when it is new.
    static SCENE& AddSceneInfo(const std::string& name, SceneBundleInfo info);
    // Makes the registered scene of that name the default; an unknown name is logged and changes nothing.
    static bool SetDefaultScene(std::string_view name);
    static SCENE* TryGet(std::string_view name);
    // Listener of POPUP_EVENT SCENE_LOADED.
    static void SetSceneReady();

    // Back to the four built-in scenes, the load scene on show and no default (tests; the listener stays).
    static void Reset();
};
