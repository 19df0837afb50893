#pragma once
// Where BufferExtension::AddPopup publishes: the popup queue's event, as std::shared_ptr<PopupView>.
#include "framework/popups/PopupEvent.hpp"
#include "framework/popups/PopupView.hpp"

struct PopupRoute {
    using Base = PopupView;
    static constexpr POPUP_EVENT event = POPUP_EVENT::ADD_POPUP_TO_QUEUE;
};
