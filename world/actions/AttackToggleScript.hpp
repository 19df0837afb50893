#pragma once
// The select-all toggle of the attack set-up: a toggle that tells its listener of each click by the
// player (a state set by code is not a click).
#include "engine/ui/Toggle.hpp"

#include <functional>
#include <string>

class AttackToggleScript : public engine::ui::Toggle {
public:
    std::function<void(bool)> listener;

    void SetOnClickListener(std::function<void(bool)> action) { listener = std::move(action); }

    void OnPointerClick(engine::ui::PointerEventData& data) override;
    void OnSubmit(engine::ui::BaseEventData& data) override;

    std::string TypeName() const override { return "AttackToggleScript"; }
    static void DescribeFields(engine::FieldList<AttackToggleScript>& f);

private:
    void Tell();
};
