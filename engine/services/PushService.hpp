#pragma once
// The platform's push notification service: the client registers after each login, reports the service's
// player id and push token to the game server and switches the device's subscription.
#include <functional>
#include <string>

namespace engine::push {

struct PushSettings {
    // Show notifications as system notifications even while the client is in front.
    bool showInForeground = true;
    // Called with the notification's payload when the player opens one; may be empty.
    std::function<void(const std::string& payload)> onNotificationOpened;
};

class PushService {
public:
    virtual ~PushService() = default;
    virtual void Initialize(const std::string& appId, PushSettings settings) = 0;
    // The ids arrive in a later frame, once the service has them; never before Initialize.
    virtual void GetIds(
        std::function<void(const std::string& playerId, const std::string& pushToken)> onIds) = 0;
    virtual void SetSubscription(bool subscribed) = 0;
    virtual void SendTag(const std::string& key, const std::string& value) = 0;
};

}  // namespace engine::push
