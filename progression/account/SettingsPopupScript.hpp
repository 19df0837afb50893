/*
 * Declares a window that owns the current values of its two switches, so that saving does not
 * depend on the switch objects. Start must run before OnDestroy for anything to be stored.
 */
#pragma once
// The settings window (USER SETTINGS): the sound and notification switches, stored as "SOUND" and
// "NOTIFICATIONS" when the window goes.
#include "engine/runtime/Object.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/popups/records/SettingsView.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "progression/account/SettingsGroupScript.hpp"

#include <memory>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Settings {

class SettingsPopupScript : public Popup<SettingsView> {
public:
    // Either switch may be unset, and Start then leaves it out.
    engine::Ref<SettingsGroupScript> soundGroup;
    engine::Ref<SettingsGroupScript> notificationsGroup;
    engine::Ref<SingleActionButton> closeBtn;
    engine::Ref<SingleActionButton> parentBtn;

    void Start() override;
    void OnDestroy() override;
    using Popup::InitItems;
    void InitItems(const std::shared_ptr<SettingsView>& view) override;

    std::string TypeName() const override { return "Settings::SettingsPopupScript"; }
    static void DescribeFields(engine::FieldList<SettingsPopupScript>& f);

private:
    // Tells OnDestroy that the two values below came from storage.
    bool started_ = false;
    // Last value reported by the switch, or the stored one if it was not touched.
    float sound_ = 1;
    float notifications_ = 1;
};

}  // namespace Settings
