#pragma once
// The move-base popup (MOVE_BASE); no fields of its own.
#include "framework/popups/PopupView.hpp"

#include <boost/describe/class.hpp>

namespace Popup {

struct MoveBaseView : PopupView {
    MoveBaseView() : PopupView(POPUP_TYPE::CHANGE_PROVINCE) {}
};
BOOST_DESCRIBE_STRUCT(MoveBaseView, (PopupView), ())

}  // namespace Popup
