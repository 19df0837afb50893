#include "app/scenes/ClientScenes.hpp"

#include "app/scenes/ConnectionLossHooks.hpp"
#include "app/scenes/SceneComponents.hpp"
#include "app/scenes/SceneReadyScript.hpp"
#include "engine/assets/AssetBundle.hpp"
#include "base/base/BaseScript.hpp"
#include "core/net/Connection.hpp"
#include "core/startup/LoadScript.hpp"
#include "core/startup/LoginScript.hpp"
#include "core/startup/SCENE.hpp"
#include "core/state/DataScript.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/Localization.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/world2d/SortingLayers.hpp"
#include "framework/assets/AssetBundleManager.hpp"
#include "framework/assets/PrefabsManager.hpp"
#include "framework/assets/SpritesArrayManager.hpp"
#include "framework/assets/SpriteAtlasManager.hpp"
#include "framework/assets/SpritesManager.hpp"
#include "framework/camera/MainCameraScript.hpp"
#include "framework/popups/ConnectionLossHandler.hpp"
#include "framework/popups/PopupManager.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/sound/AudioManager.hpp"
#include "framework/sound/AudioScript.hpp"
#include "framework/tutorial/TutorialManager.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "progression/account/FBController.hpp"
#include "progression/account/PushManager.hpp"
#include "progression/account/SocialsManager.hpp"
#include "progression/purchase/IAPManager.hpp"
#include "world/combat/DefenceButtonScript.hpp"

#include <algorithm>
#include <filesystem>

namespace {

std::shared_ptr<engine::AssetBundle>& Bundle() {
    static std::shared_ptr<engine::AssetBundle> bundle;
    return bundle;
}

// The bundle's template, instantiated under parent; nullptr (logged) when there is none.
engine::SceneObject* FromTemplate(const std::string& name, engine::SceneObject* parent = nullptr) {
    const auto& bundle = Bundle();
    if (!bundle || !bundle->HasTemplate(name)) {
        return nullptr;
    }
    auto prefab = bundle->LoadTemplate(name);
    return prefab ? engine::TemplateLoader::Instantiate(*prefab, parent) : nullptr;
}

// A plain canvas to put things on when the templates are missing.
engine::SceneObject* BareCanvas(const std::string& name) {
    auto* root = engine::SceneObject::Create(name);
    root->AddComponent<engine::ui::Canvas>();
    return root;
}

// The map seen through the map camera: the startup bundle's "BaseWorld" (a world-space canvas with the
// background that pans and zooms) takes the base's map and its animated layer out of the screen canvas.
// The camera wakes once it knows the screen canvas's scaler, whose width bounds its sizes.
void PlaceOnMap(engine::SceneObject* screenRoot, engine::SceneObject* content) {
    engine::SceneObject* world = FromTemplate("BaseWorld");
    engine::SceneObject* background = world ? world->Find("Map/Background") : nullptr;
    if (background == nullptr) {
        engine::Log::Warning("No BaseWorld template: the base's map does not pan or zoom");
        if (world != nullptr) {
            engine::Object::Destroy(world);
        }
        return;
    }
    // the popup and tutorial hosts go on the last root: that stays the screen canvas, above the map
    world->SetAsFirstSibling();
    if (auto* camera = background->GetComponent<MainCameraScript>()) {
        camera->UICanvasScaler = screenRoot->GetComponent<engine::ui::CanvasScaler>();
        engine::ui::CanvasSystem::LayoutNow(screenRoot);  // the scaler's size is known after a layout
    }
    // the map keeps the layout it was drawn for: the screen canvas's size, centred on the background
    const auto* screenRect = engine::ui::RectTransform::Find(screenRoot);
    const engine::Vec2 layout = screenRect ? screenRect->size() : engine::Vec2{1280, 720};
    for (const char* part : {"Map", "Animated"}) {
        if (auto* o = content->Find(part)) {
            o->SetParent(background, false);
            auto* rect = engine::ui::RectTransform::Of(o);
            rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect->SetSizeDelta(layout);
            rect->SetAnchoredPosition({0, 0});
        }
    }
    // the screen canvas's own background would hide the map
    if (auto* cover = screenRoot->Find("Background")) {
        cover->SetActive(false);
    }
    world->SetActive(true);
}

// The base's cells, state templates and ambient objects come from the startup bundle's "BaseContent",
// drawn above the background and below the title and the popups. Without it the base still answers the
// server and reports ready, with no cells to draw.
void BuildBaseContent(engine::SceneObject* root) {
    if (auto* content = FromTemplate("BaseContent", root)) {
        content->SetSiblingIndex(1);
        PlaceOnMap(root, content);
        return;
    }
    engine::Log::Warning("No BaseContent template: the base has no cells");
    auto* content = engine::SceneObject::Create("BaseContent", root);
    content->SetSiblingIndex(1);
    engine::SceneObject::Create("Map", content)->AddComponent<Base::BaseScript>();
}

// The province seen through the map camera: the startup bundle's "ProvinceWorld" holds the camera, the
// world-space map and the map's controller, which reports the scene ready. Without it the scene is bare.
void BuildProvinceContent(engine::SceneObject* screenRoot) {
    engine::SceneObject* world = FromTemplate("ProvinceWorld");
    engine::SceneObject* background = world ? world->Find("Map/Background") : nullptr;
    if (background == nullptr) {
        engine::Log::Warning("No ProvinceWorld template: the province has no map");
        if (world != nullptr) {
            engine::Object::Destroy(world);
        }
        screenRoot->AddComponent<SceneReadyScript>();
        return;
    }
    // the popup and tutorial hosts go on the last root: that stays the screen canvas, above the map
    world->SetAsFirstSibling();
    if (auto* camera = background->GetComponent<MainCameraScript>()) {
        camera->UICanvasScaler = screenRoot->GetComponent<engine::ui::CanvasScaler>();
        engine::ui::CanvasSystem::LayoutNow(screenRoot);
    }
    if (auto* cover = screenRoot->Find("Background")) {
        cover->SetActive(false);
    }
    // the castle pointer moves over the map, under the HUD
    if (auto* pointer = FromTemplate("ProvinceBasePointer", screenRoot)) {
        if (auto* hud = screenRoot->Find("Hud")) {
            pointer->SetSiblingIndex(hud->GetSiblingIndex());
        }
    }
    world->SetActive(true);
}

// The startup bundle's "Hud" (player block, event strip, window and scene buttons, badges) over the map
// and under the popups.
void BuildHud(engine::SceneObject* root) {
    engine::SceneObject* hud = FromTemplate("Hud", root);
    if (hud == nullptr) {
        engine::Log::Warning("No Hud template: the scene has no HUD");
        return;
    }
    if (auto* popups = root->Find("Popups")) {
        hud->SetSiblingIndex(popups->GetSiblingIndex());
    }
}

// "Localization" first, then each area's own "Localization<Area>" table over it, in name order.
void LoadLocalization(engine::AssetBundle& bundle) {
    if (auto table = bundle.LoadText("Localization")) {
        engine::Localization::Instance().LoadFromText(*table);
    }
    std::vector<std::string> extra;
    for (const auto& asset : bundle.manifest().assets) {
        if (asset.kind == "text" && asset.name != "Localization" && asset.name.starts_with("Localization")) {
            extra.push_back(asset.name);
        }
    }
    std::sort(extra.begin(), extra.end());
    for (const auto& name : extra) {
        if (auto table = bundle.LoadText(name)) {
            engine::Localization::Instance().MergeFromText(*table);
        }
    }
}

// The world scene's chain of provinces ("WorldMap" of the startup bundle), a root of its own under the
// scene's canvas; it reports the scene ready itself. nullptr (logged) without the template.
engine::SceneObject* BuildWorldMap() {
    engine::SceneObject* map = FromTemplate("WorldMap");
    if (map == nullptr) {
        engine::Log::Warning("No WorldMap template: the world scene has no provinces");
    }
    return map;
}

// The defence alarm ("DefenceAlarm") over the HUD's defence button, which it lights while an attack on the
// player is on its way.
void BuildDefenceAlarm(engine::SceneObject* root) {
    engine::SceneObject* defence = root->Find("Hud/Bottom/Defence");
    if (defence == nullptr) {
        return;
    }
    engine::SceneObject* alarm = FromTemplate("DefenceAlarm", defence);
    auto* script = alarm != nullptr ? alarm->GetComponent<DefenceButtonScript>() : nullptr;
    if (script == nullptr) {
        engine::Log::Warning("No DefenceAlarm template: no defence alarm");
        return;
    }
    script->button = defence->GetComponent<SingleActionButton>();
    if (auto* button = script->button.Get(); button != nullptr && !script->animEnabled) {
        button->SetInteractable(false);
    }
}

}  // namespace

const std::shared_ptr<engine::AssetBundle>& ClientScenes::startupBundle() {
    return Bundle();
}

void ClientScenes::Register(const std::string& builtinBundlesDir) {
    RegisterSceneComponents();
    InstallConnectionLossHooks();
    const std::filesystem::path path = std::filesystem::path(builtinBundlesDir) / STARTUP_BUNDLE;
    if (!builtinBundlesDir.empty() && std::filesystem::exists(path)) {
        Bundle() = engine::AssetBundle::OpenFile(path);
    }
    if (!Bundle()) {
        engine::Log::Warning("No startup bundle at " + path.string() +
                             ": scenes are built without their templates");
    } else {
        LoadLocalization(*Bundle());
    }
    // the province's objects, tracks and plates, and the radial menu above the base
    engine::SortingLayers::SetLayers({"Default", "Prov_Object_Static", "Prov_Object_Anim", "Prov_Object_Line",
                                      "Prov_Object_Anim_Moving", "Prov_UI", "Base_Actions_Btns"});
    LoadScript::onLoadScreenStarted = &DataScript::SetFirstLobbyLoad;
    engine::SceneManager::RegisterScene(std::string(SCENE::LOAD_SCENE_NAME),
                                        [](engine::Scene&) { BuildLoadScene(); });
    engine::SceneManager::RegisterScene(std::string(SCENE::BASE_NAME), [](engine::Scene&) {
        BuildMapScene(std::string(SCENE::BASE_NAME), true);
    });
    engine::SceneManager::RegisterScene(std::string(SCENE::PROVINCE_NAME), [](engine::Scene&) {
        BuildMapScene(std::string(SCENE::PROVINCE_NAME), false);
    });
    engine::SceneManager::RegisterScene(std::string(SCENE::WORLD_NAME), [](engine::Scene&) {
        BuildMapScene(std::string(SCENE::WORLD_NAME), false);
    });
}

void ClientScenes::BuildLoadScene() {
    // The managers keep this object across scene loads; the first of each kind wins.
    auto* managers = engine::SceneObject::Create("Managers");
    managers->AddComponent<QueueCoroutineManager>();
    managers->AddComponent<AssetBundles::AssetBundleManager>();
    managers->AddComponent<PrefabsManager>();
    managers->AddComponent<SpritesManager>();
    managers->AddComponent<SpritesArrayManager>();
    managers->AddComponent<SpriteAtlasManager>();
    managers->AddComponent<AudioManager>();
    managers->AddComponent<engine::AudioSource>();
    auto* audio = managers->AddComponent<AudioScript>();
    if (Bundle()) {
        audio->ButtonClick = Bundle()->LoadSound("button_click");
    }
    managers->AddComponent<Tutorial::TutorialManager>()->tutorailEnabled = tutorialsEnabled;
    auto* popups = managers->AddComponent<PopupManager>();
    if (Bundle() && Bundle()->HasTemplate("SceneTransition")) {
        popups->LoadSceneAnimationPrefab = Bundle()->LoadTemplate("SceneTransition");
    }
    managers->AddComponent<ConnectionLossHandler>();
    managers->AddComponent<Connection>();
    managers->AddComponent<LoginScript>();
    managers->AddComponent<IAPManager>();
    managers->AddComponent<PushManager>();
    auto* socials = engine::SceneObject::Create("Socials");
    socials->AddComponent<FBController>();
    socials->AddComponent<SocialsManager>();

    if (FromTemplate("LoadScreen") == nullptr) {
        auto* canvas = BareCanvas("Canvas");
        auto* screen = engine::SceneObject::Create("LoadScreen", canvas);
        screen->AddComponent<LoadScript>();
        engine::SceneObject::Create("Popups", canvas);
    }
}

void ClientScenes::BuildMapScene(const std::string& name, bool baseScene) {
    // the cover is a root of its own: the popup host goes on the last root, which must outlive it
    FromTemplate("MapCover");
    engine::SceneObject* worldMap = name == SCENE::WORLD_NAME ? BuildWorldMap() : nullptr;
    engine::SceneObject* root = FromTemplate("MapScene");
    if (root == nullptr) {
        root = BareCanvas("Canvas");
        engine::SceneObject::Create("Popups", root);
    }
    root->SetName(name);
    if (auto* title = root->Find("Title")) {
        if (auto* label = title->GetComponent<engine::ui::Label>()) {
            label->SetText(name);
        }
    }
    BuildHud(root);
    if (name != SCENE::WORLD_NAME) {
        BuildDefenceAlarm(root);
    }
    if (baseScene) {
        BuildBaseContent(root);
        return;
    }
    if (name == SCENE::PROVINCE_NAME) {
        BuildProvinceContent(root);
        return;
    }
    if (worldMap != nullptr) {
        if (auto* cover = root->Find("Background")) {
            cover->SetActive(false);  // the provinces show through the canvas
        }
        return;
    }
    root->AddComponent<SceneReadyScript>();
}
