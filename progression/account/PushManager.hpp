#pragma once
// Push registration: after every login the push service is initialised, its user id and token go to the
// server, and the device is subscribed exactly when the stored NOTIFICATIONS switch is on.
#include "engine/runtime/Component.hpp"

#include <cstdint>
#include <string>

class PushManager : public engine::Component {
public:
    // The push service's application id: a setting of the deployment.
    std::string OneSignalAppKey = "local-sandbox-push-app";

    void Awake() override;
    // USER LOGIN_SUCCESS.
    void Init();
    void TagUserId(std::int64_t userId);

    std::string TypeName() const override { return "PushManager"; }
};
