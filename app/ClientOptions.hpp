#pragma once
// The client's command-line options, also readable from a settings file of "key=value" lines.
#include "engine/input/InputScript.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct ClientOptions {
    std::optional<std::string> serverHost;
    std::optional<uint16_t> serverPort;
    std::optional<std::string> transport;  // "tcp" or "ws"
    std::string dataDir;                   // persistent data folder and key-value store
    std::string bundles;                   // bundle base address or local folder
    std::string deviceId;
    double runSeconds = 0.0;  // 0: run until quit
    std::string screenshot;
    std::string logFile;
    std::string settingsFile;
    std::string inputScriptFile;  // taps, drags and keys to replay (end-to-end runs)
    std::shared_ptr<const engine::InputScript> inputScript;  // read by Parse; a bad script fails it
    bool headless = false;
    bool help = false;

    // Parses argv; fills `error` and returns none on a bad option.
    static std::optional<ClientOptions> Parse(const std::vector<std::string>& args, std::string& error);
    // Applies "key=value" lines (keys are the option names without dashes); command-line values win.
    bool ApplySettingsFile(const std::string& path, std::string& error);
    static std::string Usage();

private:
    bool Set(const std::string& key, const std::string& value, bool fromFile, std::string& error);
    std::vector<std::string> givenOnCommandLine_;
};
