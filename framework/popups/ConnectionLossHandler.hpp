#pragma once
// The popup manager's side of a lost link, beside PopupManager on the managers' object: outside the load
// scene a CONNECTION_CLOSED brings the client back to the default scene, closes every popup and shows the
// connection-lost popup, or, while the host's showConnectionLostPopup is clear (right after a social
// sign-in), reconnects silently one second later. The load scene handles a lost link itself.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Task.hpp"

#include <string>

class ConnectionLossHandler : public engine::Component {
public:
    static constexpr const char* RECONNECT_TIMER = "Reconnect";
    static constexpr int64_t RECONNECT_DELAY_MS = 1000;

    void Awake() override;

    // Listener of CONNECTION_EVENT CONNECTION_CLOSED.
    void OnConnectionClosed();
    // Shows the popup or schedules the silent retry.
    void ConnectionLostDelegate();
    // The silent retry: the popup is allowed again, then a new connection.
    void Reconnect();

    std::string TypeName() const override { return "ConnectionLossHandler"; }

private:
    engine::Task WaitForSceneSwitch();

    bool waiting_ = false;
};
