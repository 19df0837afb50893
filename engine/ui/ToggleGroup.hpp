#pragma once
// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
#include "engine/ui/Notify.hpp"
#include "engine/ui/UIBehaviour.hpp"

#include <vector>

namespace engine {
template <class T>
class FieldList;
}

namespace engine::ui {

class Toggle;

class ToggleGroup : public UIBehaviour {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // A toggle of the group turned on: the others go off.
    void NotifyToggleOn(Toggle* toggle, Notify notify = Notify::Yes);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(Notify notify = Notify::Yes);
    // Without allowSwitchOff, turns the first toggle on when none is (and keeps only one on).
    void EnsureValidState();
    const std::vector<Toggle*>& toggles() const { return toggles_; }

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void CollectParts(UiParts&) override {}

    static void DescribeFields(FieldList<ToggleGroup>& f);

private:
    bool allowSwitchOff_ = false;
    std::vector<Toggle*> toggles_;
};

}  // namespace engine::ui
