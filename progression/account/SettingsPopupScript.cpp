/*
 * Connects the two switches to the stored settings. Start reads the stored values and hands each
 * switch an action that keeps its latest value in a member; OnDestroy writes those members back. A
 * sound change is heard at once through the master volume, while storage is written only when the
 * window is destroyed.
 */
#include "progression/account/SettingsPopupScript.hpp"

#include "core/state/DataScript.hpp"
#include "core/state/StatActionStatic.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "progression/account/ProgressionUi.hpp"

#include <algorithm>
#include <cmath>

namespace Settings {

namespace Ui = Progression::Ui;

namespace {

// A stored switch as a slider value: anything but 0 is on (a missing value too).
float Stored(DataScript::Keys key) {
    return DataScript::GetInt(key) == 0 ? 0.0F : 1.0F;
}

std::string Whole(float v) {
    // Rounds to the nearest whole number for the log, so 1.0 prints as 1 where std::to_string on
    // the float would print 1.000000.
    return std::to_string(static_cast<int>(std::lround(v)));
}

}  // namespace

void SettingsPopupScript::DescribeFields(engine::FieldList<SettingsPopupScript>& f) {
    f.Field("soundGroup", &SettingsPopupScript::soundGroup)
        .Field("notificationsGroup", &SettingsPopupScript::notificationsGroup)
        .Field("closeBtn", &SettingsPopupScript::closeBtn)
        .Field("parentBtn", &SettingsPopupScript::parentBtn);
}

void SettingsPopupScript::Start() {
    started_ = true;
    StatActionStatic::Send(STAT_ACTION::OPEN_SETTINGS);
    // Both members are loaded before the switches are set up, so a switch left unset in the
    // template still has its stored value written back as on or off.
    sound_ = Stored(DataScript::Keys::SOUND);
    notifications_ = Stored(DataScript::Keys::NOTIFICATIONS);
    if (auto* sound = soundGroup.Get()) {
        sound->InitItems(
            [this](float v) {
                sound_ = v;
                // The volume is limited to 0 to 1 whatever the slider reports; the member keeps
                // the unclamped value for saving.
                engine::Audio::SetMasterVolume(std::clamp(v, 0.0F, 1.0F));
                engine::Log::Warning("SOUND: " + Whole(v));
            },
            sound_);
    }
    if (auto* notifications = notificationsGroup.Get()) {
        notifications->InitItems(
            [this](float v) {
                notifications_ = v;
                engine::Log::Warning("NOTIFICATION: " + Whole(v));
            },
            notifications_);
    }
}

void SettingsPopupScript::InitItems(const std::shared_ptr<SettingsView>& view) {
    currentView = view;
    Ui::Bind(closeBtn.Get(), [this] { ClosePopup(); });
    // This second button closes the window in the same way as the close button.
    Ui::Bind(parentBtn.Get(), [this] { ClosePopup(); });
}

void SettingsPopupScript::OnDestroy() {
    // the values the switches last reported: the switches may already be gone
    if (started_) {
        // Skipped if Start never ran, because the members would still hold their default of 1 and
        // would overwrite a stored 0.
        DataScript::SaveInt(DataScript::Keys::SOUND, static_cast<int>(std::lround(sound_)));
        DataScript::SaveInt(DataScript::Keys::NOTIFICATIONS, static_cast<int>(std::lround(notifications_)));
    }
}

}  // namespace Settings
