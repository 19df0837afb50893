#pragma once
// The HUD's badge counts: the last count of each kind from USER NOTIFICATIONS_INFO, a change event per kind,
// and a notification sound when a later view brings a changed count above zero. One per scene: instance is
// the live manager (a destroyed one reads as absent); a manager created while another is live stays inert
// until that one is gone, then takes over, empty.
#include "engine/audio/AudioClip.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "framework/notifications/NotificationEvent.hpp"
#include "framework/notifications/NotificationType.hpp"
#include "framework/notifications/UINotificationView.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class AudioBundle;

namespace engine {
template <class T>
class FieldList;
}

class UINotificationsManager : public engine::Component {
public:
    static inline engine::Ref<UINotificationsManager> instance;

    std::map<NOTIFICATION_TYPE, std::int32_t> notificationsCache;
    // The event each known kind raises; filled when the manager becomes instance.
    std::map<NOTIFICATION_TYPE, NotificationEvent*> events;
    NotificationEvent onMailCountChanged;
    NotificationEvent onReportsCountChanged;
    NotificationEvent onNewsCountChanged;
    NotificationEvent onSupportCountChanged;
    NotificationEvent onDailyQuestCountChanged;
    NotificationEvent onWeeklyBonusCountChanged;
    NotificationEvent onProgressiveBonusCountChanged;
    std::shared_ptr<UINotificationView> currentView;
    // Played as it is; when empty, the clip loaded from the template's address is played instead.
    std::shared_ptr<engine::AudioClip> notificationSound;

    UINotificationsManager();
    ~UINotificationsManager() override;

    // Asks the server for the counts; needs no manager.
    static void GetNotifications();

    // -1 for a kind never received.
    std::int32_t GetNotificationsCount(NOTIFICATION_TYPE type) const;
    // A cached kind drops to 0, raising its event (silently) unless it already was 0.
    void ResetNotifications(NOTIFICATION_TYPE type);
    void Notificate(NOTIFICATION_TYPE type, std::int32_t value, bool checkPrevious, bool withSound);
    // USER NOTIFICATIONS_INFO.
    void OnNotificationsInfo(const std::shared_ptr<UINotificationView>& view);

    // The asset address of the notification sound, loaded through the audio manager once this is live.
    void SetNotificationSoundUrl(std::string url);
    const std::string& notificationSoundUrl() const { return notificationSoundUrl_; }

    void Awake() override;
    void Update() override;

    std::string TypeName() const override { return "UINotificationsManager"; }
    static void DescribeFields(engine::FieldList<UINotificationsManager>& f);

private:
    void TakeOver();
    void LoadSound();
    std::shared_ptr<engine::AudioClip> SoundClip() const;

    bool live_ = false;
    std::string notificationSoundUrl_;
    std::unique_ptr<AudioBundle> soundHolder_;
};
