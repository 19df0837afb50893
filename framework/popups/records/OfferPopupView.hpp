#pragma once
// Popup record of kind OFFER: one time-limited store offer card (one or two offers in contentJson); the
// offer's productId names its countdown.
#include "core/records/ShopStuffView.hpp"
#include "framework/popups/PopupView.hpp"

#include <optional>

struct OfferPopupView : PopupView {
    std::optional<Shop::ShopStuffView> offer;

    OfferPopupView() : PopupView(POPUP_TYPE::OFFER) {}
};
BOOST_DESCRIBE_STRUCT(OfferPopupView, (PopupView), (offer))
