#pragma once
// The common part of the two bonus badges: they subscribe to their kind's event when created, show the
// current count at once, and hide the badge while the count is unknown or 0. They need the manager to be
// live when they are created.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "framework/notifications/NotificationType.hpp"

#include <cstdint>

class NotificationEvent;
class UINotificationsManager;

namespace UI {

class BonusEventBadgeScript : public engine::Component {
public:
    engine::Ref<engine::SceneObject> notificationGO;

    void Awake() override;
    void OnDestroy() override;
    void OnCountChanged(std::int32_t count);

protected:
    virtual NOTIFICATION_TYPE Kind() const = 0;

private:
    engine::Ref<UINotificationsManager> manager_;
};

}  // namespace UI
