/*
 * Start subscribes to the link-ready message and then asks for a connection; the login itself
 * happens later, when CONNECT_SUCCESS calls Login. Version and Platform are fixed once in Start,
 * while the device identifier is read again at each login. Instance marks the object that owns the
 * subscriptions.
 */
#include "core/startup/LoginScript.hpp"

#include "core/bus/Messenger.hpp"
#include "core/net/Connection.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/net/LoginBuffer.hpp"
#include "core/net/LoginCommand.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/DeviceIdentifier.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/templates/ComponentRegistry.hpp"

// Clears Instance here as well as in OnDestroy, so the static pointer does not dangle when the
// object is deleted without that call.
LoginScript::~LoginScript() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

// With application version "1.2" and test version 7, a debug build gives "1.2.7" and an NDEBUG
// build "1.2".
std::string LoginScript::ComputeVersion(const std::optional<TestVersion>& testVersion) {
    std::string version = engine::Application::version();
#ifndef NDEBUG
    if (testVersion) {
        version += "." + std::to_string(testVersion->version);
    }
#else
    (void)testVersion;
#endif
    return version;
}

void LoginScript::Start() {
    // A later instance leaves before subscribing, so its pauseListener_ stays 0 and its OnDestroy
    // removes nothing.
    if (Instance != nullptr) {
        return;
    }
    Version = ComputeVersion(testVersion);
    Platform = engine::Application::platform();
    Messenger<>::AddListener(
        LOGIN_COMMAND::CONNECT_SUCCESS, [this] { Login(); }, gameObject());
    Instance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    pauseListener_ =
        engine::Application::AddPauseListener([this](bool paused) { OnApplicationPause(paused); });
    // Comes last, so that the CONNECT_SUCCESS listener is in place before the connection can
    // answer.
    Messenger<>::Broadcast(CONNECTION_EVENT::CREATE_CONNECTION);
}

void LoginScript::OnDestroy() {
    if (pauseListener_ != 0) {
        engine::Application::RemovePauseListener(pauseListener_);
        pauseListener_ = 0;
    }
    if (Instance == this) {
        Instance = nullptr;
    }
}

void LoginScript::Login() {
    DeviceInfo = engine::DeviceIdentifier::Get();
    LoginBuffer::Login(DeviceInfo, DeviceInfo, Version, Platform, engine::Application::deviceModel(), "", "");
}

void LoginScript::OnApplicationPause(bool paused) {
    if (paused) {
        return;
    }
    if (Instance != nullptr && Connection::instance != nullptr && !Connection::instance->IsConnected()) {
        Messenger<>::Broadcast(CONNECTION_EVENT::CREATE_CONNECTION);
    }
}

void LoginScript::DescribeFields(engine::FieldList<LoginScript>& f) {
    f.Field("testVersion", &LoginScript::testVersion);
}

ENGINE_REGISTER_COMPONENT(LoginScript);
