/*
 * Turns each server view of badge counts into change events, a cache that badges can read and,
 * where asked for, a sound. TakeOver makes a manager live: it fills the event map, publishes
 * itself as instance and starts listening for views. Each view then goes through
 * OnNotificationsInfo, which raises the changes through Notificate and only afterwards writes the
 * cache, so new counts are compared with the previous ones.
 */
#include "framework/notifications/UINotificationsManager.hpp"

#include "core/bus/Messenger.hpp"
#include "core/state/UserBuffer.hpp"
#include "core/state/UserCommand.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/sound/AudioBundle.hpp"
#include "framework/sound/AudioScript.hpp"

#include <utility>

void UINotificationsManager::DescribeFields(engine::FieldList<UINotificationsManager>& f) {
    // an asset address; the engine has no clip references in templates
    f.Custom("notificationSound",
             [](UINotificationsManager& m, const boost::json::value& value, engine::FieldContext&) {
                 std::string url;
                 if (!value.is_null()) {
                     engine::fields::ReadValue(value, url);
                 }
                 // Null gives an empty address. The setter is used because it also drops a holder
                 // made for an earlier address.
                 m.SetNotificationSoundUrl(std::move(url));
             });
}

UINotificationsManager::UINotificationsManager() = default;
// Defined here because the header only forward-declares AudioBundle, and unique_ptr needs the
// complete type to delete it.
UINotificationsManager::~UINotificationsManager() = default;

void UINotificationsManager::GetNotifications() {
    UserBuffer::GetNotificationsInfo();
}

void UINotificationsManager::Awake() {
    TakeOver();
}

void UINotificationsManager::Update() {
    if (!live_) {
        TakeOver();  // the manager that was live when this one woke may be gone now
    }
}

void UINotificationsManager::TakeOver() {
    if (instance) {
        return;
    }
    live_ = true;
    // Filled before instance is set, so a badge that finds the manager also finds the events.
    // UNKNOWN has no entry, and Notificate drops such a kind.
    events = {{NOTIFICATION_TYPE::MAIL, &onMailCountChanged},
              {NOTIFICATION_TYPE::REPORTS, &onReportsCountChanged},
              {NOTIFICATION_TYPE::NEWS, &onNewsCountChanged},
              {NOTIFICATION_TYPE::SUPPORT, &onSupportCountChanged},
              {NOTIFICATION_TYPE::DAILY_QUEST, &onDailyQuestCountChanged},
              {NOTIFICATION_TYPE::WEEKLY_BONUS, &onWeeklyBonusCountChanged},
              {NOTIFICATION_TYPE::PROGRESSIVE_BONUS, &onProgressiveBonusCountChanged}};
    instance = this;
    Messenger<std::shared_ptr<UINotificationView>>::AddListener(
        USER_COMMAND::NOTIFICATIONS_INFO, {this, &UINotificationsManager::OnNotificationsInfo}, gameObject());
    // An address set before this point was only stored, so its holder is made now.
    LoadSound();
}

std::int32_t UINotificationsManager::GetNotificationsCount(NOTIFICATION_TYPE type) const {
    const auto it = notificationsCache.find(type);
    return it == notificationsCache.end() ? -1 : it->second;
}

void UINotificationsManager::ResetNotifications(NOTIFICATION_TYPE type) {
    const auto it = notificationsCache.find(type);
    if (it == notificationsCache.end()) {
        return;
    }
    if (it->second != 0) {
        Notificate(type, 0, false, false);
    }
    notificationsCache[type] = 0;  // by key: a handler may have changed the cache meanwhile
}

void UINotificationsManager::Notificate(NOTIFICATION_TYPE type, std::int32_t value, bool checkPrevious,
                                        bool withSound) {
    // With 3 cached, a new 3 returns here without an event and a new 5 goes on; a kind not cached
    // yet counts as changed.
    if (checkPrevious) {
        const auto cached = notificationsCache.find(type);
        if (cached != notificationsCache.end() && cached->second == value) {
            return;
        }
    }
    const auto relay = events.find(type);
    if (relay == events.end()) {
        return;
    }
    relay->second->Raise(value);
    if (value > 0 && withSound) {
        if (auto clip = SoundClip(); clip && AudioScript::Instance != nullptr) {
            AudioScript::Instance->Play(clip);
        }
    }
}

void UINotificationsManager::OnNotificationsInfo(const std::shared_ptr<UINotificationView>& view) {
    // A view without a list leaves currentView alone, so the next view with a list can still be
    // the silent first one.
    if (!view || !view->notifications) {
        return;
    }
    // the first view of the scene sets every badge without a sound; later ones sound for news
    const bool first = currentView == nullptr;
    for (const auto& entry : *view->notifications) {
        Notificate(entry.key, entry.value, !first, !first);
    }
    currentView = view;
    // A second loop, so handlers run against the old cache for the whole view. Kinds absent from
    // the view keep their cached count.
    for (const auto& entry : *view->notifications) {
        notificationsCache[entry.key] = entry.value;
    }
}

void UINotificationsManager::SetNotificationSoundUrl(std::string url) {
    notificationSoundUrl_ = std::move(url);
    // LoadSound keeps an existing holder, so the old one must go first or the new address would
    // not be loaded.
    soundHolder_.reset();
    if (live_) {
        LoadSound();
    }
}

void UINotificationsManager::LoadSound() {
    if (!notificationSoundUrl_.empty() && !soundHolder_) {
        soundHolder_ = std::make_unique<AudioBundle>(notificationSoundUrl_);
    }
}

std::shared_ptr<engine::AudioClip> UINotificationsManager::SoundClip() const {
    if (notificationSound) {
        return notificationSound;
    }
    return soundHolder_ ? soundHolder_->clip : nullptr;
}
