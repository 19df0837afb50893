#pragma once
// Popup record of kind SUBSCRIPTION: the carousel's pages, each the JSON text of a Shop::SubscribeStuffView.
#include "framework/popups/PopupView.hpp"

#include <string>
#include <vector>

struct SubscribePopupView : PopupView {
    std::vector<std::string> stuffJson;

    SubscribePopupView() : PopupView(POPUP_TYPE::SUBSCRIPTION) {}
};
BOOST_DESCRIBE_STRUCT(SubscribePopupView, (PopupView), (stuffJson))
