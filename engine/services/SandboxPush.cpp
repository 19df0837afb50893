/*
 * Simulates a push service in memory. Requests for the ids collect in a waiting list, which is
 * handed to a later frame as one batch as soon as the service is reachable. Initialize must come
 * before GetIds, or the request is dropped with a warning. Opened notifications reach the client's
 * handler at once, within the call.
 */
#include "engine/services/SandboxPush.hpp"

#include "engine/log/Log.hpp"

#include <chrono>
#include <utility>

namespace engine::push {

SandboxPush::SandboxPush() {
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    playerId_ = "sandbox-player-" + std::to_string(now);
    pushToken_ = "sandbox-token-" + std::to_string(now);
}

SandboxPush::~SandboxPush() = default;

void SandboxPush::Initialize(const std::string& appId, PushSettings settings) {
    appId_ = appId;
    settings_ = std::move(settings);
    initialized_ = true;
}

void SandboxPush::GetIds(std::function<void(const std::string&, const std::string&)> onIds) {
    if (!initialized_) {
        Log::Warning("Push service asked for its ids before it was initialised");
        return;
    }
    if (onIds) {
        waiting_.push_back(std::move(onIds));
    }
    AnswerWaiting();
}

void SandboxPush::AnswerWaiting() {
    if (!reachable_ || waiting_.empty()) {
        return;
    }
    // Taking the whole list first means a second call before delivery cannot answer a request
    // twice.
    auto callbacks = std::move(waiting_);
    waiting_.clear();
    later_.Post([this, callbacks = std::move(callbacks)] {
        for (const auto& callback : callbacks) {
            // The ids are read at delivery, so a SetIds made after the request still counts.
            callback(playerId_, pushToken_);
        }
    });
}

void SandboxPush::SetSubscription(bool subscribed) {
    subscribed_ = subscribed;
}

void SandboxPush::SendTag(const std::string& key, const std::string& value) {
    tags_[key] = value;
}

void SandboxPush::SetIds(std::string playerId, std::string pushToken) {
    playerId_ = std::move(playerId);
    pushToken_ = std::move(pushToken);
}

void SandboxPush::SetReachable(bool reachable) {
    reachable_ = reachable;
    // Releases what was held back; on a switch to unreachable this does nothing, and batches
    // already posted still arrive.
    AnswerWaiting();
}

void SandboxPush::OpenNotification(const std::string& payload) {
    if (settings_.onNotificationOpened) {
        settings_.onNotificationOpened(payload);
    }
}

}  // namespace engine::push
