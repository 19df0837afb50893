#pragma once
// The real client, in this process, against devserver on loopback: the fixture the end-to-end suites
// share. Each test gets its own folder (bundles, client data) that goes with the test.
#include "app/ClientApp.hpp"
#include "app/ClientOptions.hpp"
#include "core/startup/SCENE.hpp"
#include "core/startup/SceneExtension.hpp"
#include "engine/assets/AssetBundleWriter.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/render/Texture.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/world2d/Camera.hpp"
#include "tools/devserver/DevServer.hpp"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

inline std::string Read(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

inline std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The bundles the build packed from assets/ (every kind of asset, sprites included).
namespace detail {
inline void FoldScenario(const std::string& name, boost::json::object& into, std::set<std::string>& seen) {
    if (!seen.insert(name).second) {
        return;
    }
    const auto folder = fs::path(CLIENT_SOURCE_DIR) / "tools" / "devserver" / "scenarios";
    const auto file = boost::json::parse(Read(folder / name)).as_object();
    if (const auto* includes = file.if_contains("include")) {
        for (const auto& included : includes->as_array()) {
            FoldScenario(std::string(included.as_string()), into, seen);
        }
    }
    for (const char* key : {"onConnect", "replies"}) {
        if (const auto* more = file.if_contains(key)) {
            auto& list = into[key];
            if (!list.is_array()) {
                list = boost::json::array();
            }
            for (const auto& entry : more->as_array()) {
                list.as_array().push_back(entry);
            }
        }
    }
}
}  // namespace detail

// A scenario file of the repository with every file it includes folded in, includes first and each file
// once, as the server would read them (it reads included files only from disk, and a test's scenario text
// has its bundle port moved first).
inline std::string FoldedScenario(const std::string& name) {
    boost::json::object scenario;
    std::set<std::string> seen;
    detail::FoldScenario(name, scenario, seen);
    return boost::json::serialize(scenario);
}

inline fs::path BuiltBundles() {
    return fs::path(CLIENT_BINARY_DIR) / "bundles";
}

// One of the client's own bundles, as the build packed it, copied into dir.
inline void CopyBuiltBundle(const std::string& name, const fs::path& dir) {
    const fs::path packed = BuiltBundles() / "Android" / name;
    ASSERT_TRUE(fs::exists(packed)) << packed << " is missing: build the bundles target";
    fs::copy_file(packed, dir / name, fs::copy_options::overwrite_existing);
}

// The pixels of rows [rowFrom, rowTo] (all rows by default) for which keep(colour) holds.
template <class Keep>
int CountPixels(const engine::Texture& frame, Keep keep, int rowFrom = 0, int rowTo = -1) {
    if (rowTo < 0 || rowTo >= frame.height()) {
        rowTo = frame.height() - 1;
    }
    int count = 0;
    for (int y = std::max(rowFrom, 0); y <= rowTo; ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            count += keep(frame.GetPixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

inline auto Exactly(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return [=](const auto& c) { return c.r == r && c.g == g && c.b == b; };
}

class ClientTest : public ::testing::Test {
protected:
    using Clock = std::chrono::steady_clock;

    void SetUp() override {
        std::random_device random;
        root = fs::temp_directory_path() / ("client-e2e-" + std::to_string(random()));
        fs::create_directories(root / "client" / "Android");
        options.headless = true;
        options.serverHost = "127.0.0.1";
        options.transport = "tcp";
        options.dataDir = (root / "data").string();
        options.bundles = (root / "client").string();
        options.deviceId = "e2e-device";
        // the base scenario's tutorial would cover the screens other areas look at
        options.tutorials = false;
    }
    void TearDown() override {
        StopClient();
        if (server) {
            server->Stop();
        }
        std::error_code error;
        fs::remove_all(root, error);
    }

    // A server playing the scenario text; its bundle addresses on port 7779 are moved to its own port.
    void StartServerWith(const std::string& scenario, Dev::DevServerOptions serverOptions = {}) {
        server = std::make_unique<Dev::DevServer>(serverOptions);
        ASSERT_TRUE(server->Start()) << server->Error();
        const std::string text = ReplaceAll(scenario, "http://127.0.0.1:7779/",
                                            "http://127.0.0.1:" + std::to_string(server->HttpPort()) + "/");
        std::string reason;
        ASSERT_TRUE(server->LoadScenario(text, &reason)) << reason;
    }
    // A scenario file of the repository.
    void StartServer(const std::string& scenarioFile, Dev::DevServerOptions serverOptions = {}) {
        StartServerWith(Read(fs::path(CLIENT_SOURCE_DIR) / scenarioFile), std::move(serverOptions));
    }
    void StartClient(const std::string& transport = "tcp") {
        options.transport = transport;
        options.serverPort = transport == "ws" ? server->WsPort() : server->TcpPort();
        app = std::make_unique<ClientApp>(options);
        app->Start();
    }
    void StopClient() {
        if (app) {
            app->Stop();
            app.reset();
        }
    }
    // Runs the client's frames until done() holds; false after `seconds` of real time.
    bool RunUntil(const std::function<bool()>& done, double seconds = 15.0) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            app->Tick();
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    void RunFor(double seconds) {
        RunUntil([] { return false; }, seconds);
    }
    std::vector<std::string> Received(int family, int command) const {
        std::vector<std::string> out;
        for (const auto& entry : server->ReceivedEnvelopes()) {
            if (entry.envelope.commandFamily == family && entry.envelope.command == command) {
                out.push_back(entry.envelope.data);
            }
        }
        return out;
    }
    size_t Count(int family, int command) const { return Received(family, command).size(); }
    // The first component of type T in the active scene, or nullptr.
    template <class T>
    static T* Find() {
        auto* scene = engine::SceneManager::GetActiveScene();
        for (auto* object : scene ? scene->roots() : std::vector<engine::SceneObject*>{}) {
            if (auto* found = object->GetComponentInChildren<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    // The screen as it is now, drawn, written to the test's folder as name and read back; also copied to
    // the file the environment variable keepVariable names, when it is set.
    std::shared_ptr<engine::Texture> Screenshot(const std::string& name, const char* keepVariable) {
        engine::ui::CanvasSystem::Layout();
        engine::Graphics::DrawFrame();
        const std::string shot = (root / name).string();
        if (!engine::Graphics::SaveScreenshot(shot)) {
            ADD_FAILURE() << "no screenshot written to " << shot;
            return nullptr;
        }
        if (const char* keep = std::getenv(keepVariable)) {
            fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);
        }
        return engine::ImageCodec::DecodeFile(shot);
    }
    // The client's own bundles as the build packed them, and a server that serves them playing a scenario
    // of the repository (the start-up one unless named) with the files it includes.
    void StartWithBuiltBundles(const std::string& scenarioFile = "base.json") {
        options.bundles = BuiltBundles().string();
        Dev::DevServerOptions serverOptions;
        serverOptions.httpRoot = BuiltBundles().string();
        StartServerWith(FoldedScenario(scenarioFile), serverOptions);
    }
    // The base on show, reported ready, its load cover faded out.
    bool InReadyBase() {
        if (!InScene("Base") || !RunUntil([] { return SCENE::Ready(); })) {
            return false;
        }
        RunFor(0.8);
        return true;
    }
    // A real click in the middle of the object's rectangle (delivered over the next frames).
    // The screen point (pixels from the bottom left) at the centre of a UI object's rectangle.
    static engine::Vec2 ScreenPointOf(engine::SceneObject* object) {
        engine::ui::CanvasSystem::Layout();
        const auto corners = engine::ui::RectTransform::Of(object)->GetWorldCorners();
        engine::Vec3 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0};
        // on the map the world is seen through the camera; on screen canvases world units are pixels
        const auto* canvas = object->GetComponentInParent<engine::ui::Canvas>();
        if (canvas && canvas->rootCanvas()->renderMode() == engine::ui::Canvas::RenderMode::WORLD_SPACE) {
            if (const auto* camera = canvas->rootCanvas()->eventCamera()) {
                centre = camera->WorldToScreenPoint(centre);
            }
        }
        return centre.xy();
    }
    static void Tap(engine::SceneObject* object) { engine::Input::InjectClick(ScreenPointOf(object)); }
    // The lit walls of the start-up scenario's placeholder buildings: town hall, mines, warehouse, and the
    // empty plots' earth (the barracks is under its construction site).
    static void ExpectBuildingsDrawn(const engine::Texture& frame) {
        EXPECT_GT(CountPixels(frame, Exactly(0xC8, 0x8A, 0x4B)), 500) << "no town hall";
        EXPECT_GT(CountPixels(frame, Exactly(0x8C, 0x8C, 0x9A)), 1000) << "no mines";
        EXPECT_GT(CountPixels(frame, Exactly(0x6E, 0x9A, 0x4C)), 500) << "no warehouse";
        EXPECT_GT(CountPixels(frame, Exactly(0x7A, 0x6A, 0x4A)), 1000) << "no empty plots";
    }
    bool InScene(const std::string& name, double seconds = 15.0) {
        return RunUntil(
            [&] {
                auto* scene = engine::SceneManager::GetActiveScene();
                return scene && scene->name() == name && SCENE::Current() != nullptr &&
                       SCENE::Current()->Name == name && !SceneExtension::IsSceneLoadInProgress();
            },
            seconds);
    }

    fs::path root;
    ClientOptions options;
    std::unique_ptr<Dev::DevServer> server;
    std::unique_ptr<ClientApp> app;
};

}  // namespace e2e
