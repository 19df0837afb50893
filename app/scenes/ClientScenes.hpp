#pragma once
// The client's four scenes as scene data. "LoadScene" holds the process-wide managers (link, login, task
// queues, bundles, templates, sound, popups) and the load screen; "Base", "Province" and "World" are empty
// for now: each shows its name under a cover that lifts when the scene reports itself ready.
//
// Their templates and the localization table come from the built-in bundle "startup" (packed from
// assets/startup); without it the scenes are built bare, so the client still runs.
#include "engine/assets/AssetBundle.hpp"

#include <memory>
#include <string>

class ClientScenes {
public:
    static constexpr const char* STARTUP_BUNDLE = "startup";

    // Opens the startup bundle in builtinBundlesDir (when there is one), loads its localization table and
    // registers the four scenes with the engine.
    static void Register(const std::string& builtinBundlesDir);
    // The tutorial manager's switch for the server's tutorials.
    static inline bool tutorialsEnabled = true;
    // The startup bundle, or nullptr when none was found.
    static const std::shared_ptr<engine::AssetBundle>& startupBundle();

private:
    static void BuildLoadScene();
    static void BuildMapScene(const std::string& name, bool baseScene);
};
