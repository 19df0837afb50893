// The client executable in a real SDL window on a virtual X display (xvfb-run): a click sent through the
// X server (xdotool) on the town hall reaches the game as a player's click, and the frame the client
// leaves at exit shows the hall's radial menu.
#include "base/base/BaseBuildingCellScript.hpp"
#include "base/base/BaseScript.hpp"
#include "tests/e2e/E2EClient.hpp"
#include "tests/e2e/driving/DrivingPaths.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>

extern char** environ;

namespace {

using namespace std::chrono_literals;

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (!dir.empty() && ::access((e2e::fs::path(dir) / program).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

// A child process of this test, ended when the test ends.
class Child {
public:
    bool Spawn(const std::vector<std::string>& args) {
        std::vector<char*> argv;
        for (const auto& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        // Sanitized builds: the X11 and D-Bus libraries that SDL loads keep allocations for the life of
        // the process, which the leak checker would report as the client's; the client's own code is
        // leak-checked by the in-process tests.
        std::vector<std::string> env;
        std::string asan = "ASAN_OPTIONS=";
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.starts_with("ASAN_OPTIONS=")) {
                asan = entry + ":";
            } else {
                env.push_back(entry);
            }
        }
        env.push_back(asan + "detect_leaks=0");
        std::vector<char*> envp;
        for (auto& entry : env) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
        return ::posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv.data(), envp.data()) == 0;
    }
    // The exit status, or none when it still runs after `timeout`.
    std::optional<int> Wait(std::chrono::milliseconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (pid_ > 0) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (std::chrono::steady_clock::now() > end) {
                return std::nullopt;
            }
            std::this_thread::sleep_for(50ms);
        }
        return std::nullopt;
    }
    ~Child() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            Wait(5s);
        }
    }

private:
    pid_t pid_ = -1;
};

class WindowE2ETest : public e2e::ClientTest {
protected:
    // Where the town hall is on the screen, from the same client run headless in this process (the
    // window has the same size), in window pixels from the top left.
    engine::Vec2 TownHallInTheWindow() {
        StartClient();
        EXPECT_TRUE(InReadyBase());
        auto* controller = Find<Base::BaseScript>();
        EXPECT_NE(controller, nullptr);
        if (!controller) {
            return {};
        }
        const engine::Vec2 hall = ScreenPointOf(controller->cells.at(0)->gameObject());
        StopClient();
        return {hall.x, ClientApp::SCREEN_HEIGHT - hall.y};
    }
    // The display xvfb-run gave the client, once the client's shell has written it down.
    std::string WaitForDisplay(const e2e::fs::path& file) {
        const auto end = Clock::now() + 20s;
        while (Clock::now() < end) {
            std::string display = e2e::Read(file);
            display.erase(display.find_last_not_of(" \n") + 1);
            if (std::regex_match(display, std::regex(":[0-9]+(\\.[0-9]+)?"))) {
                return display;
            }
            std::this_thread::sleep_for(50ms);
        }
        return {};
    }
};

TEST_F(WindowE2ETest, ClickThroughTheXServerOpensTheTownHallMenu) {
    if (!OnPath("xvfb-run") || !OnPath("Xvfb")) {
        GTEST_SKIP() << "xvfb-run and Xvfb are not installed (scripts/install-deps.sh brings them)";
    }
    ASSERT_TRUE(OnPath("xdotool")) << "xdotool is not installed (scripts/install-deps.sh brings it)";
    const std::string client = std::string(CLIENT_BINARY_DIR) + "/app/client";
    ASSERT_EQ(::access(client.c_str(), X_OK), 0) << client << " is not built";
    StartWithBuiltBundles();
    const engine::Vec2 hall = TownHallInTheWindow();
    ASSERT_GT(hall.x, 0.0f);
    server->ClearReceived();

    // The client ends itself once the menu has flown out; its last frame is the screenshot.
    const auto script = root / "menu.script";
    std::ofstream(script) << "wait " << e2e::kTownHallMenu << " up to 60\nafter 0.8 quit\n";
    const auto shot = root / "window.png";
    const auto displayFile = root / "display";
    Child run;
    const auto xauth = root / "xauth";  // the display admits only holders of its cookie
    ASSERT_TRUE(run.Spawn({"xvfb-run", "-a", "-f", xauth.string(), "-s", "-screen 0 1280x720x24", "sh", "-c",
                           "echo \"$DISPLAY\" > \"$0\" && exec \"$@\"", displayFile.string(), client,
                           "--server", "127.0.0.1:" + std::to_string(server->TcpPort()), "--transport", "tcp",
                           "--data-dir", (root / "window-data").string(), "--bundles", options.bundles,
                           "--device-id", "window-e2e", "--input-script", script.string(), "--screenshot",
                           shot.string(), "--run-seconds", "90", "--log-file", (root / "client.log").string()}));
    const std::string display = WaitForDisplay(displayFile);
    ASSERT_FALSE(display.empty()) << "xvfb-run started no display";
    ASSERT_TRUE(server->WaitForEnvelope(2, 2000, 60s)) << "the windowed client never asked for its base";
    std::this_thread::sleep_for(2s);  // the load cover fades out

    const std::string click = "DISPLAY=" + display + " XAUTHORITY='" + xauth.string() + "' timeout 20 xdotool search --sync --name Stronghold mousemove --window %1 " +
                              std::to_string(int(hall.x)) + " " + std::to_string(int(hall.y)) + " click 1";
    bool tapped = false;
    for (int attempt = 0; attempt < 3 && !tapped; ++attempt) {
        ASSERT_EQ(std::system(click.c_str()), 0) << click;
        tapped = server->WaitForEnvelope(2, 2007, 5s).has_value();
    }
    ASSERT_TRUE(tapped) << "the click never reached the town hall";
    EXPECT_EQ(server->WaitForEnvelope(2, 2007, 1s)->envelope.data, "0");

    const auto exit = run.Wait(60s);
    ASSERT_TRUE(exit.has_value()) << "the client did not quit after the menu opened\n"
                                  << e2e::Read(root / "client.log");
    EXPECT_EQ(*exit, 0) << e2e::Read(root / "client.log");
    const auto frame = engine::ImageCodec::DecodeFile(shot.string());
    ASSERT_NE(frame, nullptr) << "no screenshot at " << shot;
    if (const char* keep = std::getenv("WINDOW_MENU_SCREENSHOT")) {
        e2e::fs::copy_file(shot, keep, e2e::fs::copy_options::overwrite_existing);
    }
    EXPECT_GT(e2e::CountPixels(*frame, e2e::Exactly(0x3A, 0x7A, 0xC8)), 300) << "no information button";
    EXPECT_GT(e2e::CountPixels(*frame, e2e::Exactly(0x4A, 0xA0, 0x4A)), 300) << "no upgrade button";
}

}  // namespace
