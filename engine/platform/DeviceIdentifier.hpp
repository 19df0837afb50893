#pragma once
// The device identifier: stable across runs of the same data folder. It is a secret of the player
// (the login's password), so it is never written to the log.
#include <string>

namespace engine {

class DeviceIdentifier {
public:
    // The override if one is set, else the identifier stored in the data folder, made on first use.
    static std::string Get();
    static void SetOverride(std::string id);
    static constexpr const char* kFileName = "device-id";
};

}  // namespace engine
