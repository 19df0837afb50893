/*
 * Keeps one process-wide state that the static methods read and change, so no object has to be
 * made first. Pause changes go from NotifyPause() to the registered listeners. An address must
 * pass IsWebAddress() before OpenURL() hands it to the set opener or, without one, to xdg-open.
 * The state has no lock, so calls from several threads need ordering by the caller.
 */
#include "engine/platform/Application.hpp"

#include <string_view>

#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <fstream>
#include <string_view>

extern char** environ;

namespace engine {
namespace {

struct AppState {
    std::string version = "1.0.0";
    std::string platform = "Android";
    std::string deviceModel;
    std::vector<std::pair<int, std::function<void(bool)>>> pauseListeners;
    int nextId = 1;
    std::function<bool(const std::string&)> opener;
};

// Built on first use, so it is ready even when another file's static initialiser calls in.
AppState& A() {
    static AppState state;
    return state;
}

std::string ReadDeviceModel() {
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    // A missing file or a blank first line falls through to the fixed name, so the result is never
    // empty; deviceModel() relies on that to detect only once.
    if (in && std::getline(in, model) && !model.empty()) {
        return model;
    }
    return "Linux PC";
}

// The address goes to the browser as one argument, never through a shell.
bool LaunchBrowser(const std::string& address) {
    pid_t pid = 0;
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
    // Success means the launcher process was started, not that a page opened.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Log::Error("Cannot open the address: no browser launcher (xdg-open) found");
        return false;
    }
    return true;
}

}  // namespace

const std::string& Application::version() {
    return A().version;
}
const std::string& Application::platform() {
    return A().platform;
}
const std::string& Application::deviceModel() {
    // Empty stands for not yet detected, so SetDeviceModel("") makes the next call detect the
    // model again.
    if (A().deviceModel.empty()) {
        A().deviceModel = ReadDeviceModel();
    }
    return A().deviceModel;
}
void Application::SetVersion(std::string version) {
    A().version = std::move(version);
}
void Application::SetPlatform(std::string platform) {
    A().platform = std::move(platform);
}
void Application::SetDeviceModel(std::string model) {
    A().deviceModel = std::move(model);
}

int Application::AddPauseListener(std::function<void(bool)> listener) {
    // The first listener gets 1, the next 2; removing one does not free its number.
    A().pauseListeners.emplace_back(A().nextId, std::move(listener));
    return A().nextId++;
}

void Application::RemovePauseListener(int id) {
    std::erase_if(A().pauseListeners, [id](const auto& entry) { return entry.first == id; });
}

void Application::NotifyPause(bool paused) {
    // Listeners may add or remove entries while they run, which would break a walk over the live
    // vector. With the copy, one removed midway is still called this round and one added waits for
    // the next.
    auto listeners = A().pauseListeners;
    for (auto& [id, listener] : listeners) {
        try {
            listener(paused);
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Pause listener failed: {}", e.what()));
        }
    }
}

void Application::Quit() {
    Log::Info("Application quit requested");
    Runtime::RequestQuit();
}

bool Application::IsWebAddress(const std::string& address) {
    auto startsWith = [&](const char* prefix) { return address.rfind(prefix, 0) == 0; };
    const size_t schemeLength = startsWith("http://") ? 7 : startsWith("https://") ? 8 : 0;
    if (schemeLength == 0 || address.size() <= schemeLength) {
        return false;
    }
    // The host: what lies between the credentials (up to the last '@') and the port or path.
    const size_t authorityEnd = address.find_first_of("/?#", schemeLength);
    const std::string_view authority =
        std::string_view(address).substr(schemeLength, authorityEnd == std::string::npos ? std::string::npos
                                                                                         : authorityEnd - schemeLength);
    // For "u@h:80" the '@' is at 1, leaving "h:80"; "u@:80" leaves ":80", which has no host.
    const size_t at = authority.rfind('@');
    const std::string_view hostAndPort = at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (hostAndPort.empty() || hostAndPort.front() == ':') {
        return false;
    }
    // Read as unsigned so that UTF-8 bytes above 0x7f do not compare as negative and get refused
    // as control characters.
    for (unsigned char c : address) {
        if (c <= ' ' || c == 0x7f) {
            return false;
        }
    }
    return true;
}

bool Application::OpenURL(const std::string& address) {
    if (!IsWebAddress(address)) {
        Log::Error("Refused to open an address that is not an absolute http or https address");
        return false;
    }
    return A().opener ? A().opener(address) : LaunchBrowser(address);
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    A().opener = std::move(opener);
}

}  // namespace engine
