#pragma once
// The rate-the-app window's record (USER RATE_APP_POPUP, sent unasked).
#include "core/records/StuffView.hpp"
#include "framework/popups/PopupView.hpp"
#include "framework/popups/records/RateAppQuestionView.hpp"

#include <string>
#include <vector>

namespace RateApp {

struct RateAppPopupView : PopupView {
    std::vector<RateAppQuestionView> questions;
    StuffView reward;
    // The store page the rate button opens.
    std::string rateUrl;

    RateAppPopupView() : PopupView(POPUP_TYPE::RATE_APP) {}
};
BOOST_DESCRIBE_STRUCT(RateAppPopupView, (PopupView), (questions, reward, rateUrl))

}  // namespace RateApp
