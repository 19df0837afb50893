#pragma once
// The social binding offer's record (USER BIND_OFFER): the bonus promised for binding.
#include "core/records/StuffView.hpp"
#include "framework/popups/PopupView.hpp"

#include <optional>

struct BindSocialOfferView : PopupView {
    std::optional<StuffView> bonusAmount;

    BindSocialOfferView() : PopupView(POPUP_TYPE::BIND_SOCIAL_OFFER) {}
};
BOOST_DESCRIBE_STRUCT(BindSocialOfferView, (PopupView), (bonusAmount))
