#pragma once
// The application service: what the game reads about the build and the device, pause and resume,
// quitting and opening addresses in the system browser.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Application {
public:
    static const std::string& version();
    // The platform name the server knows the client by, and the bundles' platform folder.
    static const std::string& platform();
    static const std::string& deviceModel();
    static void SetVersion(std::string version);
    static void SetPlatform(std::string platform);
    static void SetDeviceModel(std::string model);

    // Pause and resume of the application (window focus, a test); listeners get true on pause.
    static int AddPauseListener(std::function<void(bool paused)> listener);
    static void RemovePauseListener(int id);
    static void NotifyPause(bool paused);

    static void Quit();

    // Opens an absolute http or https address in the system browser; anything else is refused with a
    // log line. Returns whether the address was handed over.
    static bool OpenURL(const std::string& address);
    // Replaces the browser launcher (tests record the address instead).
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);
    static bool IsWebAddress(const std::string& address);
};

}  // namespace engine
