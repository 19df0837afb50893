// Start-up to the default scene: from the client's start to the "Base" scene reporting ready
// (POPUP_EVENT SCENE_LOADED), headless, against the devserver program on loopback handing out two small
// bundles. Each iteration starts from an empty data folder, so both bundles are really downloaded. The
// frame loop sleeps a millisecond between frames, as the real loop sleeps out its frame budget instead of
// spinning. CPU time is the client process's; the server is a process of its own.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ClientApp.hpp"
#include "app/ClientOptions.hpp"
#include "core/startup/SCENE.hpp"
#include "engine/assets/AssetBundleWriter.hpp"
#include "engine/log/Log.hpp"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

fs::path ExecutableDir() {
    std::error_code error;
    const auto exe = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path() : exe.parent_path();
}

// The repository: the first folder above the program that holds the start-up scenario.
fs::path SourceDir() {
    for (fs::path dir = ExecutableDir(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        if (fs::exists(dir / "tools" / "devserver" / "scenarios" / "base.json")) {
            return dir;
        }
    }
    return fs::current_path();
}

sockaddr_in Loopback(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

uint16_t FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    uint16_t port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

bool Accepts(uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(port);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// The devserver program of the same build, as a child process.
class ServerProcess {
public:
    const uint16_t tcp = FreePort();
    const uint16_t http = FreePort();

    bool Start(const fs::path& scenario, const fs::path& httpRoot) {
        const std::string program = (ExecutableDir() / ".." / "tools" / "devserver" / "devserver").string();
        const std::vector<std::string> args{program,
                                            "--tcp-port",
                                            std::to_string(tcp),
                                            "--ws-port",
                                            std::to_string(FreePort()),
                                            "--http-port",
                                            std::to_string(http),
                                            "--scenario",
                                            scenario.string(),
                                            "--http-root",
                                            httpRoot.string()};
        pid_ = ::fork();
        if (pid_ == 0) {
            // its log would drown the figures
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
            std::vector<char*> argv;
            for (const auto& arg : args) {
                argv.push_back(const_cast<char*>(arg.c_str()));
            }
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        for (int i = 0; i < 300 && pid_ > 0; ++i) {
            if (Accepts(tcp)) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    ~ServerProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }

private:
    pid_t pid_ = -1;
};

// What the server hands out, and the client's own startup bundle packed from the repository.
void WriteBundles(const fs::path& root) {
    fs::create_directories(root / "served" / "Android");
    fs::create_directories(root / "client" / "Android");
    engine::AssetBundleWriter common("common", 1);
    common.AddText("greeting", "hello");
    common.WriteFile(root / "served" / "Android" / "common");
    engine::AssetBundleWriter served("startup", 1);
    served.AddText("notes", std::string(4096, 'x'));
    served.WriteFile(root / "served" / "Android" / "startup");
    engine::AssetBundleWriter own("startup", 1);
    for (const auto& entry : fs::directory_iterator(SourceDir() / "assets" / "startup" / "templates")) {
        own.AddTemplate(entry.path().stem().string(), Read(entry.path()));
    }
    for (const auto& entry : fs::directory_iterator(SourceDir() / "assets" / "startup" / "texts")) {
        own.AddText(entry.path().stem().string(), Read(entry.path()));
    }
    own.WriteFile(root / "client" / "Android" / "startup");
}

void BM_StartUpToDefaultScene(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::ERROR);
    const fs::path root = fs::temp_directory_path() / ("startup-bench-" + std::to_string(::getpid()));
    fs::remove_all(root);
    WriteBundles(root);
    ServerProcess server;
    // the scenario's bundle addresses name port 7779; this server's HTTP port is another
    const fs::path scenario = root / "base.json";
    std::ofstream(scenario) << ReplaceAll(
        Read(SourceDir() / "tools" / "devserver" / "scenarios" / "base.json"), "http://127.0.0.1:7779/",
        "http://127.0.0.1:" + std::to_string(server.http) + "/");
    if (!server.Start(scenario, root / "served")) {
        state.SkipWithError("devserver did not start");
        return;
    }
    int run = 0;
    for (auto _ : state) {
        ClientOptions options;
        options.headless = true;
        options.serverHost = "127.0.0.1";
        options.serverPort = server.tcp;
        options.dataDir = (root / ("data-" + std::to_string(run++))).string();
        options.bundles = (root / "client").string();
        options.deviceId = "bench-device";
        ClientApp app(options);
        app.Start();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!(SCENE::Current() == SCENE::BASE() && SCENE::Ready())) {
            app.Tick();
            if (std::chrono::steady_clock::now() > deadline) {
                state.SkipWithError("the default scene was not reached");
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        state.PauseTiming();
        app.Stop();
        state.ResumeTiming();
    }
    fs::remove_all(root);
}

}  // namespace

BENCHMARK(BM_StartUpToDefaultScene)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(5);

BENCHMARK_MAIN();
