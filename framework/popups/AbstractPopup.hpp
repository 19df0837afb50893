#pragma once
// The base of every popup script: the popup host hands it the view it shows.
#include "engine/runtime/Component.hpp"
#include "framework/popups/PopupView.hpp"

#include <memory>

class AbstractPopup : public engine::Component {
public:
    // The host's entry point.
    virtual void InitItems(const std::shared_ptr<PopupView>& view) = 0;
    // The back key's action while this popup is shown.
    virtual void OnBackButton() = 0;
};
