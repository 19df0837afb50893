#pragma once
// The local push service: its player id and token are set by the script (or made up once per service);
// it records the subscription and tags, and can hold the ids back as an unreachable service would.
#include "engine/services/LaterFrame.hpp"
#include "engine/services/PushService.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::push {

class SandboxPush final : public PushService {
public:
    SandboxPush();
    ~SandboxPush() override;

    void Initialize(const std::string& appId, PushSettings settings) override;
    void GetIds(
        std::function<void(const std::string& playerId, const std::string& pushToken)> onIds) override;
    void SetSubscription(bool subscribed) override;
    void SendTag(const std::string& key, const std::string& value) override;

    // Script.
    void SetIds(std::string playerId, std::string pushToken);
    // While unreachable, GetIds answers nothing; the requests wait and are answered once it is reachable.
    void SetReachable(bool reachable);
    // As if the player opened a notification with this payload.
    void OpenNotification(const std::string& payload);

    bool initialized() const { return initialized_; }
    const std::string& appId() const { return appId_; }
    const PushSettings& settings() const { return settings_; }
    // None until the client sets it.
    std::optional<bool> subscribed() const { return subscribed_; }
    const std::map<std::string, std::string>& tags() const { return tags_; }

private:
    void AnswerWaiting();

    bool initialized_ = false;
    bool reachable_ = true;
    std::string appId_;
    PushSettings settings_;
    std::string playerId_;
    std::string pushToken_;
    std::optional<bool> subscribed_;
    std::map<std::string, std::string> tags_;
    std::vector<std::function<void(const std::string&, const std::string&)>> waiting_;
    LaterFrame later_;
};

}  // namespace engine::push
