/*
 * Brings the client up, runs its frame loop and takes it down again. Start applies the options in
 * dependency order, with the log and data folder first, then the renderer, the registrations and
 * the scenes. Run then alternates Tick, which runs a frame and decides whether to go on, with
 * WaitForNextFrame, which paces the loop. Both rely on the start-up state that Start resets and
 * Tick updates. Stop releases the renderer, input, audio and platform services that Start put into
 * global engine state, so a caller driving the loop itself must pair the two.
 */
#include "app/ClientApp.hpp"

#include "app/BufferRegistry.hpp"
#include "app/HudRequests.hpp"
#include "app/PlatformSandboxes.hpp"
#include "app/scenes/ClientScenes.hpp"
#include "app/scenes/StartupServices.hpp"
#include "base/army/ArmyComponentTypes.hpp"
#include "base/base/BaseComponentTypes.hpp"
#include "base/hero/HeroComponentTypes.hpp"
#include "base/science/ScienceComponentTypes.hpp"
#include "communication/chat/ChatComponentTypes.hpp"
#include "communication/mail/MailComponentTypes.hpp"
#include "communication/profile/ProfileComponentTypes.hpp"
#include "framework/stuff/StuffHelper.hpp"
#include "communication/news/NewsComponentTypes.hpp"
#include "communication/support/SupportComponentTypes.hpp"
#include "core/net/Connection.hpp"
#include "core/net/ConnectionType.hpp"
#include "core/startup/SCENE.hpp"
#include "core/startup/SceneExtension.hpp"
#include "core/state/DataScript.hpp"
#include "engine/assets/BundleCache.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioComponentTypes.hpp"
#include "engine/input/InputScriptPlayer.hpp"
#include "engine/input/SdlInputPump.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/DeviceIdentifier.hpp"
#include "engine/platform/KeyValueStore.hpp"
#include "engine/platform/PersistentData.hpp"
#include "engine/render/FontLibrary.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/OffscreenRenderer.hpp"
#include "engine/render/SdlWindowRenderer.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "framework/assets/AssetBundleManager.hpp"
#include "framework/assets/Utility.hpp"
#include "framework/camera/CameraComponentTypes.hpp"
#include "framework/effects/EffectComponentTypes.hpp"
#include "framework/hud/HudComponentTypes.hpp"
#include "framework/layout/LayoutComponentTypes.hpp"
#include "framework/notifications/NotificationComponentTypes.hpp"
#include "framework/popups/StaticPopupView.hpp"
#include "framework/sound/SoundComponentTypes.hpp"
#include "framework/sprites/SpriteComponentTypes.hpp"
#include "framework/text/TextComponentTypes.hpp"
#include "framework/tutorial/TutorialComponentTypes.hpp"
#include "framework/widgets/WidgetComponentTypes.hpp"
#include "progression/account/ProgressionComponentTypes.hpp"
#include "progression/shop/ShopComponentTypes.hpp"
#include "world/actions/WorldActionsComponentTypes.hpp"
#include "world/combat/CombatComponentTypes.hpp"
#include "world/province/ProvinceComponentTypes.hpp"
#include "world/world/WorldMapComponentTypes.hpp"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

namespace {
// About 60 frames a second when nothing else paces the loop (headless).
constexpr auto kFrameBudget = std::chrono::microseconds(16'666);
// A start-up that waits longer than this waits on the player (a dead link, an outdated client): frames
// are paced again.
constexpr double kStartupPacingLimitSeconds = 15.0;

// The /proc link gives the binary's own path whatever folder it was started from. If the link
// cannot be read, the working folder stands in for it.
std::filesystem::path ExecutableDir() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : exe.parent_path();
}

// List order is priority: the first path that exists wins, and an empty string means none did. The
// error_code overload of exists turns a path that cannot be examined into a miss instead of an
// exception.
std::string FirstExisting(const std::vector<std::filesystem::path>& candidates) {
    for (const auto& candidate : candidates) {
        std::error_code error;
        if (std::filesystem::exists(candidate, error)) {
            // Resolves the ".." parts, so with no links involved /work/build/bin/../bundles comes
            // back as /work/build/bundles.
            return std::filesystem::weakly_canonical(candidate, error).string();
        }
    }
    return {};
}
}  // namespace

ClientApp::ClientApp(ClientOptions options) : options_(std::move(options)) {}

// Defined here because the header only forward-declares InputScriptPlayer, and unique_ptr needs
// the complete type to delete it. It does not call Stop.
ClientApp::~ClientApp() = default;

std::string ClientApp::DefaultBundlesDir() {
    const std::string platform = AssetBundles::Utility::GetPlatformForAssetBundles();
    const auto exe = ExecutableDir();
    // With the executable in /work/build/bin, the first candidate is the platform's folder in
    // /work/build/bundles and the second the one in /work/build/bin/bundles. The last two are
    // relative, so they depend on the working folder.
    return FirstExisting({exe / ".." / "bundles" / platform, exe / "bundles" / platform,
                          std::filesystem::path("build") / "bundles" / platform,
                          std::filesystem::path("bundles") / platform});
}

std::string ClientApp::DefaultServerList() {
    const auto exe = ExecutableDir();
    // From /work/build/bin the two steps up give /work/assets/settings/servers.json. An empty
    // result makes Start leave the server list unconfigured.
    return FirstExisting({exe / ".." / ".." / "assets" / "settings" / "servers.json",
                          std::filesystem::path("assets") / "settings" / "servers.json"});
}

// The result can be empty when no default folder exists, and a folder given by option is returned
// even if it is not there; ClientScenes::Register checks for both before it opens the startup
// bundle.
std::string ClientApp::BundlesDir() const {
    if (options_.bundles.empty()) {
        return DefaultBundlesDir();
    }
    if (options_.bundles.starts_with("http://") || options_.bundles.starts_with("https://")) {
        engine::Log::Warning("The client's own bundles are read from a folder; --bundles " +
                             options_.bundles + " is not one, using the build's");
        return DefaultBundlesDir();
    }
    // a folder of platform folders, or the platform folder itself
    const auto platformDir =
        std::filesystem::path(options_.bundles) / AssetBundles::Utility::GetPlatformForAssetBundles();
    // With --bundles out, the platform's folder inside out is used if it is a directory; otherwise
    // out itself is taken as the platform folder. Errors from the check count as "not a
    // directory".
    std::error_code error;
    return std::filesystem::is_directory(platformDir, error) ? platformDir.string() : options_.bundles;
}

// A window that cannot be opened is not fatal: control falls through to the offscreen set-up, the
// same one --headless selects. The audio device is opened only along with a window.
void ClientApp::SetUpRenderer() {
    if (!options_.headless) {
        if (auto window = engine::SdlWindowRenderer::Create("Stronghold", SCREEN_WIDTH, SCREEN_HEIGHT)) {
            // Capture is switched on only when a screenshot was asked for, since Stop is where the
            // picture is saved.
            window->SetCaptureEnabled(!options_.screenshot.empty());
            // The pump gets a plain pointer while Graphics takes ownership of the window on the
            // next line, so the pump must be uninstalled before the renderer is replaced.
            engine::SdlInputPump::Install(window.get());
            engine::Graphics::SetRenderer(std::move(window));
            engine::Audio::OpenDevice();
            return;
        }
        engine::Log::Warning("No window could be opened; running headless");
    }
    // Headless, nobody looks at the frames: the offscreen renderer draws only what a screenshot shows.
    engine::Graphics::SetRenderer(std::make_unique<engine::OffscreenRenderer>(SCREEN_WIDTH, SCREEN_HEIGHT));
    engine::Graphics::SetDrawOnDemand(true);
}

// Must run before the first template is instantiated, so Start calls it ahead of registering and
// loading scenes. It is static and uses no client state, so it can be called without a ClientApp.
void ClientApp::RegisterComponentTypes() {
    engine::ui::UiComponentTypes::Register();
    // Font assets the screens' markup names; the bundles carry no fonts, so they are DejaVu faces.
    engine::FontLibrary::RegisterFont("St.Transmission/ST_Buttons_Headers_Black_Outline_Shadow",
                                      engine::FontLibrary::FontFile(engine::FontStyle::BOLD));
    engine::FontLibrary::RegisterFont("St.Transmission/ST_SmoothHinted_Readable",
                                      engine::FontLibrary::FontFile(engine::FontStyle::NORMAL));
    engine::AudioComponentTypes::Register();
    TextComponentTypes::Register();
    SoundComponentTypes::Register();
    WidgetComponentTypes::Register();
    SpriteComponentTypes::Register();
    CameraComponentTypes::Register();
    TutorialComponentTypes::Register();
    LayoutComponentTypes::Register();
    NotificationComponentTypes::Register();
    HudComponentTypes::Register();
    EffectComponentTypes::Register();
    BaseComponentTypes::Register();
    ArmyComponentTypes::Register();
    ScienceComponentTypes::Register();
    HeroComponentTypes::Register();
    MailComponentTypes::Register();
    ProfileComponentTypes::Register();
    ProgressionComponentTypes::Register();
    WorldActionsComponentTypes::Register();
    NewsComponentTypes::Register();
    SupportComponentTypes::Register();
    ProvinceComponentTypes::Register();
    ShopComponentTypes::Register();
    WorldMapComponentTypes::Register();
    CombatComponentTypes::Register();
    ChatComponentTypes::Register();
}

void ClientApp::Start() {
    // Set before the first message, so that the starting line already goes to the file.
    if (!options_.logFile.empty()) {
        engine::Log::SetFile(options_.logFile);
    }
    engine::Log::Info(options_.headless ? "Client starting headless" : "Client starting");
    // The data folder comes before everything that reads from it: the key-value store is reloaded
    // from the new place, and PlatformSandboxes::Install looks up its files there further down.
    if (!options_.dataDir.empty()) {
        engine::PersistentData::SetDataPath(options_.dataDir);
        engine::KeyValueStore::Reload();
        engine::BundleCache::SetDefault(nullptr);  // the bundle cache lives in the data folder
    }
    if (!options_.deviceId.empty()) {
        engine::DeviceIdentifier::SetOverride(options_.deviceId);
    }
    // Options that were not given stay empty here, so ConfigureOverride can tell "not set" from a
    // real value. Parse has already limited the transport to tcp or ws.
    std::optional<CONNECTION_TYPE> transport;
    if (options_.transport) {
        transport = ConnectionTypeFromOption(*options_.transport);
    }
    std::optional<int> port;
    if (options_.serverPort) {
        port = *options_.serverPort;
    }
    Connection::ConfigureOverride(options_.serverHost, port, transport);
    if (const std::string list = DefaultServerList(); !list.empty()) {
        Connection::ConfigureServerList(list);
    }
    SetUpRenderer();

    // The registrations and hooks from here on must be in place before the load scene is built,
    // because its components start using them.
    RegisterComponentTypes();
    StaticPopupView::RegisterCommand();
    RegisterAllBuffers();
    InstallHudRequests();
    DataScript::services().createPopupInstances = &StaticPopupView::createInstances;
    DataScript::EnsureListening();
    StuffHelper::SetOwnedAmountSource(&DataScript::GetCurrentStuffAmount);
    InstallStartupServices();
    PlatformSandboxes::Install();
    // Scene state is static, so it is reset for a Start that follows an earlier run in the same
    // process; Tick compares the current scene with the load scene to see when start-up ends.
    SCENE::Reset();
    SceneExtension::Reset();
    // The path is worked out once and stored, then handed to ClientScenes, so the bundle manager
    // and the scene templates use the same folder.
    AssetBundles::AssetBundleManager::builtinBundlesPath = BundlesDir();
    ClientScenes::tutorialsEnabled = options_.tutorials;
    ClientScenes::Register(AssetBundles::AssetBundleManager::builtinBundlesPath);
    engine::SceneManager::LoadScene(std::string(SCENE::LOAD_SCENE_NAME));
    if (options_.inputScript) {
        inputScript_ = std::make_unique<engine::InputScriptPlayer>(*options_.inputScript);
    }
    // Taken at the end of Start, so the set-up above counts neither towards --run-seconds nor
    // towards the start-up pacing limit.
    startedAt_ = engine::Time::realtimeSinceStartup();
    started_ = true;
    startupOver_ = false;
}

// The frame runs before any check, so even a very short run time gives one frame. With
// --run-seconds 5, the first frame that ends 5 seconds or more after Start returns false.
bool ClientApp::Tick() {
    engine::Runtime::RunFrame();
    // A one-way switch: once another scene is current or 15 seconds have passed, pacing stays on
    // even if the client later returns to the load scene.
    if (!startupOver_ && (SCENE::Current() != SCENE::LOAD_SCENE() ||
                          engine::Time::realtimeSinceStartup() - startedAt_ > kStartupPacingLimitSeconds)) {
        startupOver_ = true;
    }
    if (engine::Runtime::quitRequested() || (inputScript_ && inputScript_->failed())) {
        return false;
    }
    // Zero, the default, means no time limit.
    return options_.runSeconds <= 0.0 ||
           engine::Time::realtimeSinceStartup() - startedAt_ < options_.runSeconds;
}

// A frame that took 4 ms sleeps for about 12.7 ms more. One that overran its budget does not
// sleep, and the lost time is not made up, because Run takes a new frameStart each time.
void ClientApp::WaitForNextFrame(std::chrono::steady_clock::time_point frameStart) const {
    if (StartupPending()) {
        // Gives other threads a turn without a fixed delay.
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_until(frameStart + kFrameBudget);
}

// Does nothing unless Start has run, and clearing started_ first makes a second call harmless.
void ClientApp::Stop() {
    if (!started_) {
        return;
    }
    started_ = false;
    // The picture has to be saved while the scenes and the renderer still exist, so this precedes
    // the shutdown below.
    if (!options_.screenshot.empty() && engine::Graphics::SaveScreenshot(options_.screenshot)) {
        engine::Log::Info("Screenshot written to " + options_.screenshot);
    }
    inputScript_.reset();
    engine::Runtime::Shutdown();
    PlatformSandboxes::Uninstall();
    // The pump goes before the renderer, because setting the renderer to null gives up the window
    // the pump points to.
    engine::SdlInputPump::Uninstall();
    engine::Graphics::SetRenderer(nullptr);
    engine::Graphics::SetDrawOnDemand(false);
    engine::Audio::Close();
    // Logged before the file setting is cleared, so the last message still reaches the log file.
    engine::Log::Info("Client stopped");
    engine::Log::SetFile("");
}

int ClientApp::Run() {
    Start();
    while (true) {
        const auto frameStart = std::chrono::steady_clock::now();
        if (!Tick()) {
            break;
        }
        WaitForNextFrame(frameStart);
    }
    // Read before Stop, which destroys the script player. A failed script gives exit code 1; a
    // normal quit or an expired run time gives 0.
    const bool scriptFailed = inputScript_ && inputScript_->failed();
    Stop();
    return scriptFailed ? 1 : 0;
}
