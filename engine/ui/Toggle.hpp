#pragma once
// An on/off control; its check mark graphic shows when on. In a toggle group, turning one on turns the
// others off.
#include "engine/runtime/Object.hpp"
#include "engine/ui/Notify.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIEvent.hpp"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value, Notify notify = Notify::Yes);
    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);
    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;

    void OnEnable() override;
    void OnDisable() override;

    static void DescribeFields(FieldList<Toggle>& f);

private:
    void InternalToggle();
    void UpdateGraphic();

    bool isOn_ = true;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
    bool registered_ = false;
};

}  // namespace engine::ui
