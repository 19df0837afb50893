#pragma once
// The server's question whether to move the base. Every view gets exactly one answer: yes or no from the
// buttons, an implicit no when the popup goes away for good unanswered. A popup that a higher priority
// popup replaces answers nothing: its view waits in the queue and is asked again.
//
// It checks its view's type itself: the popup template class (Popup<T>) and this namespace cannot be seen
// together in one translation unit.
#include "engine/runtime/Object.hpp"
#include "framework/popups/AbstractPopup.hpp"
#include "world/world/MoveBaseView.hpp"

#include <memory>
#include <string>

class SingleActionButton;

namespace engine {
template <class T>
class FieldList;
}

namespace Popup {

class MoveBasePopupScript : public AbstractPopup {
public:
    engine::Ref<SingleActionButton> closeBtn;
    engine::Ref<SingleActionButton> yesBtn;
    engine::Ref<SingleActionButton> noBtn;
    engine::Ref<SingleActionButton> parentBtn;
    bool selected = false;

    void Awake() override;
    void OnDestroy() override;
    std::shared_ptr<MoveBaseView> currentView;

    void InitItems(const std::shared_ptr<PopupView>& view) override;
    void InitItems(const std::shared_ptr<MoveBaseView>& view);
    void OnBackButton() override { ClosePopup(); }
    void OnYesClicked();
    void OnNoClicked();
    void ClosePopup();

    std::string TypeName() const override { return "Popup::MoveBasePopupScript"; }
    static void DescribeFields(engine::FieldList<MoveBasePopupScript>& f);

private:
    void Answer(bool move);
    // The view went back to the queue (replaced by another popup).
    bool ViewWaitsInQueue() const;

    bool closed_ = false;
};

}  // namespace Popup
