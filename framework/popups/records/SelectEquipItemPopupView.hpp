#pragma once
// Popup record of kind EQUIP_ITEM: its preset priority and template come from the popup type table. The
// window's own fields are added with the window.
#include "framework/popups/PopupView.hpp"

namespace Hero {

struct SelectEquipItemPopupView : PopupView {
    SelectEquipItemPopupView() : PopupView(POPUP_TYPE::EQUIP_ITEM) {}
};
BOOST_DESCRIBE_STRUCT(SelectEquipItemPopupView, (PopupView), ())

}  // namespace Hero
