/*
 * Keeps a list of toggles and enforces that at most one is on and, unless allowSwitchOff_ is set,
 * that one stays on. Toggles register themselves and report when they turn on; the group answers
 * by calling SetIsOn(false) on the others. That call checks allowSwitchOff_, so the group raises
 * the flag for a moment when it switches toggles off itself.
 */
#include "engine/ui/ToggleGroup.hpp"

#include "engine/templates/FieldList.hpp"
#include "engine/ui/Toggle.hpp"

#include <algorithm>

namespace engine::ui {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) {
        toggles_.push_back(toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase(toggles_, toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, Notify notify) {
    // Iterates over a copy, because listeners run inside SetIsOn and may register or unregister
    // toggles, which would invalidate iterators into toggles_.
    const auto copy = toggles_;
    for (Toggle* t : copy) {
        if (t != toggle && t->isOn()) {
            // Switching others off is allowed even without allowSwitchOff: one is on.
            const bool allow = allowSwitchOff_;
            allowSwitchOff_ = true;
            t->SetIsOn(false, notify);
            allowSwitchOff_ = allow;
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_) {
        if (t->isOn()) {
            out.push_back(t);
        }
    }
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : toggles_) {
        if (t->isOn()) {
            return t;
        }
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(Notify notify) {
    const bool allow = allowSwitchOff_;
    // Without this, the last toggle still on would refuse to switch off.
    allowSwitchOff_ = true;
    const auto copy = toggles_;
    for (Toggle* t : copy) {
        t->SetIsOn(false, notify);
    }
    allowSwitchOff_ = allow;
}

void ToggleGroup::EnsureValidState() {
    if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles_.empty()) {
        toggles_.front()->SetIsOn(true);
        // Covers a toggle whose own SetIsOn skipped the group because it is inactive; otherwise
        // the others are already off and this does nothing.
        NotifyToggleOn(toggles_.front());
    }
    auto on = ActiveToggles();
    // When several start on, the one registered first stays on.
    if (on.size() > 1) {
        NotifyToggleOn(on.front());
    }
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::OnEnable() {
    EnsureValidState();
}

void ToggleGroup::OnDestroy() {
    toggles_.clear();
}

void ToggleGroup::DescribeFields(FieldList<ToggleGroup>& f) {
    f.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff_);
}

}  // namespace engine::ui
