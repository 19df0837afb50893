#pragma once
// Asks for the first connection and logs in with the device identifier whenever the server reports the link
// ready (LOGIN CONNECT_SUCCESS). Lives for the process; the first instance wins, later ones stay inert.
// Resuming the application while no transport exists starts a new connection.
#include "core/startup/TestVersion.hpp"
#include "engine/runtime/Component.hpp"

#include <optional>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

class LoginScript : public engine::Component {
public:
    static inline LoginScript* Instance = nullptr;

    // Read at each login; never logged (it doubles as the password).
    std::string DeviceInfo;
    std::string Version;
    std::string Platform;
    // Scene data of test builds.
    std::optional<TestVersion> testVersion;

    ~LoginScript() override;
    void Start() override;
    void OnDestroy() override;

    // LOGIN with the seven texts.
    void Login();
    // The application came back from pause (paused false) or went into it.
    void OnApplicationPause(bool paused);

    // The reported version: the application's, with "." and the test version appended in debug builds.
    static std::string ComputeVersion(const std::optional<TestVersion>& testVersion);

    std::string TypeName() const override { return "LoginScript"; }
    static void DescribeFields(engine::FieldList<LoginScript>& f);

private:
    int pauseListener_ = 0;
};
