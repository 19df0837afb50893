#pragma once
// Popup record of kind RANK: its preset priority and template come from the popup type table. The
// window's own fields are added with the window.
#include "framework/popups/PopupView.hpp"

namespace Rank {

struct RankPopupView : PopupView {
    RankPopupView() : PopupView(POPUP_TYPE::RANK) {}
};
BOOST_DESCRIBE_STRUCT(RankPopupView, (PopupView), ())

}  // namespace Rank
