/*
 * Links a bonus badge to the manager's event for the kind its subclass returns, and turns each
 * count into the badge's visibility.
 */
#include "framework/notifications/BonusEventBadgeScript.hpp"

#include "framework/notifications/UINotificationsManager.hpp"

namespace UI {

void BonusEventBadgeScript::Awake() {
    auto* manager = UINotificationsManager::instance.Get();
    if (manager != nullptr) {
        manager_ = manager;
        // at() throws for a kind that has no event, so Kind() must be one that TakeOver puts in
        // events.
        manager->events.at(Kind())->Add({this, &BonusEventBadgeScript::OnCountChanged});
    }
    OnCountChanged(manager != nullptr ? manager->GetNotificationsCount(Kind()) : -1);
}

void BonusEventBadgeScript::OnDestroy() {
    // from the manager it subscribed to: a later one never knew this badge
    if (auto* manager = manager_.Get()) {
        manager->events.at(Kind())->Remove({this, &BonusEventBadgeScript::OnCountChanged});
    }
}

void BonusEventBadgeScript::OnCountChanged(std::int32_t count) {
    if (auto* badge = notificationGO.Get()) {
        badge->SetActive(count > 0);
    }
}

}  // namespace UI
