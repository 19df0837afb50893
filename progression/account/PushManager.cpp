/*
 * Registers the device for push messages once the user has logged in. Awake only subscribes to the
 * login event; Init then starts the push service, and the ids it delivers later are forwarded to
 * the server before the subscription is set from the stored switch.
 */
#include "progression/account/PushManager.hpp"

#include "core/bus/Messenger.hpp"
#include "core/state/DataScript.hpp"
#include "core/state/UserBuffer.hpp"
#include "core/state/UserCommand.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/services/PlatformServices.hpp"
#include "progression/account/OneSignalView.hpp"

void PushManager::Awake() {
    Messenger<>::AddListener(
        USER_COMMAND::LOGIN_SUCCESS, [this] { Init(); }, gameObject());
}

void PushManager::Init() {
    engine::push::PushService* push = engine::PlatformServices::Push();
    if (push == nullptr) {
        engine::Log::Warning("PushManager: no push service on this platform");
        return;
    }
    // Initialisation comes before GetIds, which needs the service to know the application id.
    push->Initialize(OneSignalAppKey, engine::push::PushSettings{true, [](const std::string&) {}});
    // the ids may come after this object is gone (a scene change): they are only sent while it lives
    engine::Ref<PushManager> self(this);
    push->GetIds([self](const std::string& userId, const std::string& pushToken) {
        if (self.Get() == nullptr) {
            return;
        }
        UserBuffer::OneSignalInfo(OneSignalView(userId, pushToken));
        // The service is looked up again because this callback may run long after Init returned.
        if (auto* service = engine::PlatformServices::Push()) {
            service->SetSubscription(DataScript::GetInt(DataScript::Keys::NOTIFICATIONS) == 1);
        }
    });
}

void PushManager::TagUserId(std::int64_t userId) {
    if (auto* push = engine::PlatformServices::Push()) {
        // The tag value is text, so an id of 42 is sent as "42".
        push->SendTag("userId", std::to_string(userId));
    }
}
