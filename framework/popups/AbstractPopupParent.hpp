#pragma once
// A template slot for popups: it shows the view `View` through the popup script of its template.
#include "framework/assets/PrefabParent.hpp"
#include "framework/popups/AbstractPopup.hpp"
#include "framework/popups/PopupView.hpp"

#include <memory>

class AbstractPopupParent : public PrefabParent<AbstractPopup> {
public:
    // The view that is shown or being loaded.
    std::shared_ptr<PopupView> View;

    // View = view; the slot hands it to the script once the template is loaded.
    void SetView(std::shared_ptr<PopupView> view) {
        View = std::move(view);
        SetAction([this] { InitPopup(); });
    }
    void InitPopup() {
        if (AbstractPopup* popup = script.Get(); popup != nullptr && View) {
            popup->InitItems(View);
        }
    }
};
