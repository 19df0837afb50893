#pragma once
// A control that runs onClick when the player clicks it while it is interactable.
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIEvent.hpp"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UIEvent<> onClick;

    // A click with the primary button on an active, interactable button runs onClick.
    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;

    static void DescribeFields(FieldList<Button>& f);

protected:
    void Press();
};

}  // namespace engine::ui
