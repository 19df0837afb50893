// Start-up to the default scene: from the client's start to the "Base" scene on show, headless, against
// the devserver program on loopback handing out two small bundles. Each iteration starts from an empty
// data folder, so both bundles are really downloaded. The loop paces its frames as the client's own loop
// does. CPU time is the client's (this process); the server is a process of its own. The same for the
// client program as a process of its own, and the reference in the same run: the client program started
// with --help, process start to exit.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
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

bool HoldsScenario(const fs::path& dir) {
    std::error_code error;
    return fs::exists(dir / "tools" / "devserver" / "scenarios" / "base.json", error);
}

// The sources: the environment's CLIENT_SOURCE_DIR, the tree this was built from, or a folder above the
// program (a build folder may live anywhere).
fs::path SourceDir() {
    if (const char* dir = std::getenv("CLIENT_SOURCE_DIR"); dir && HoldsScenario(dir)) {
        return dir;
    }
    if (HoldsScenario(CLIENT_SOURCE_DIR)) {
        return CLIENT_SOURCE_DIR;
    }
    for (fs::path dir = ExecutableDir(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        if (HoldsScenario(dir)) {
            return dir;
        }
    }
    return fs::current_path();
}

// A program of the same build as a child process, its output dropped (it would drown the figures) or
// written to `output`.
pid_t SpawnQuiet(const std::vector<std::string>& args, const fs::path& output = "/dev/null") {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int quiet = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        std::vector<char*> argv;
        for (const auto& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(args[0].c_str(), argv.data());
        ::_exit(127);
    }
    return pid;
}

// false when it could not be started or failed.
bool RunQuiet(const std::vector<std::string>& args) {
    const pid_t pid = SpawnQuiet(args);
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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

    // log: where its log goes (it names every envelope it receives).
    bool Start(const fs::path& scenario, const fs::path& httpRoot, const fs::path& log) {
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
        pid_ = SpawnQuiet(args, log);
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

// The server with its scenario and bundles in a folder of their own, removed at the end.
struct Setting {
    const fs::path root = fs::temp_directory_path() / ("startup-bench-" + std::to_string(::getpid()));
    ServerProcess server;
    bool started = false;
    int runs = 0;

    Setting() {
        engine::Log::SetConsoleLevel(engine::LogLevel::ERROR);
        fs::remove_all(root);
        WriteBundles(root);
        // the scenario's bundle addresses name port 7779; this server's HTTP port is another
        const fs::path scenario = root / "base.json";
        std::ofstream(scenario) << ReplaceAll(
            Read(SourceDir() / "tools" / "devserver" / "scenarios" / "base.json"), "http://127.0.0.1:7779/",
            "http://127.0.0.1:" + std::to_string(server.http) + "/");
        started = server.Start(scenario, root / "served", log());
    }
    ~Setting() {
        std::error_code error;
        fs::remove_all(root, error);
    }
    fs::path log() const { return root / "devserver.log"; }
    // A new, empty data folder: both bundles are downloaded again.
    std::string FreshDataDir() { return (root / ("data-" + std::to_string(runs++))).string(); }
};

void BM_StartUpToDefaultScene(benchmark::State& state) {
    Setting setting;
    if (!setting.started) {
        state.SkipWithError("devserver did not start");
        return;
    }
    for (auto _ : state) {
        ClientOptions options;
        options.headless = true;
        options.serverHost = "127.0.0.1";
        options.serverPort = setting.server.tcp;
        options.dataDir = setting.FreshDataDir();
        options.bundles = (setting.root / "client").string();
        options.deviceId = "bench-device";
        ClientApp app(options);
        app.Start();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (SCENE::Current() != SCENE::BASE()) {
            const auto frameStart = std::chrono::steady_clock::now();
            app.Tick();
            if (frameStart > deadline) {
                state.SkipWithError("the default scene was not reached");
                break;
            }
            app.WaitForNextFrame(frameStart);
        }
        state.PauseTiming();
        app.Stop();
        state.ResumeTiming();
    }
}

// The whole program: from starting the client process to the base on show, which the server sees as
// the base's first request (BUILDING BASE, "family 2 command 2000" in its log).
void BM_ProcessStartToDefaultScene(benchmark::State& state) {
    Setting setting;
    if (!setting.started) {
        state.SkipWithError("devserver did not start");
        return;
    }
    const std::string marker = "received family 2 command 2000";
    for (auto _ : state) {
        const size_t seen = Read(setting.log()).size();
        const pid_t client = SpawnQuiet({(ExecutableDir() / ".." / "app" / "client").string(), "--headless",
                                         "--server", "127.0.0.1:" + std::to_string(setting.server.tcp),
                                         "--data-dir", setting.FreshDataDir(), "--bundles",
                                         (setting.root / "client").string(), "--device-id", "bench-device"});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Read(setting.log()).find(marker, seen) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) {
                state.SkipWithError("the default scene was not reached");
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        state.PauseTiming();
        ::kill(client, SIGTERM);
        ::waitpid(client, nullptr, 0);
        state.ResumeTiming();
    }
}

void BM_ClientHelpReference(benchmark::State& state) {
    const std::vector<std::string> args{(ExecutableDir() / ".." / "app" / "client").string(), "--help"};
    for (auto _ : state) {
        if (!RunQuiet(args)) {
            state.SkipWithError("client --help did not run");
            break;
        }
    }
}

}  // namespace

BENCHMARK(BM_StartUpToDefaultScene)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK(BM_ProcessStartToDefaultScene)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_ClientHelpReference)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

BENCHMARK_MAIN();
