#pragma once
// The actions popup of a tapped map object (GET_PROVINCE_OBJECT_ACTIONS).
#include "core/records/ProvinceObjectView.hpp"
#include "framework/popups/PopupView.hpp"
#include "world/world/ProvinceFarmActionsView.hpp"
#include "world/world/ProvinceObjectActions.hpp"
#include "world/world/ProvinceSimpleUserView.hpp"
#include "world/world/ProvinceStrikeActionsView.hpp"

#include <boost/describe/class.hpp>

#include <optional>
#include <vector>

struct ProvinceObjectActionsView : PopupView {
    ProvinceObjectView objectView;
    // The buttons to show.
    std::vector<PROVINCE_OBJECT_ACTIONS> actions;
    bool canAttack = false;
    bool canScout = false;
    bool canMail = false;
    // The owner of a castle or farm; absent for the others.
    std::optional<ProvinceSimpleUserView> userView;
    // Present for the kind they describe.
    std::optional<ProvinceStrikeActionsView> strikeView;
    std::optional<ProvinceFarmActionsView> farmView;

    ProvinceObjectActionsView() : PopupView(POPUP_TYPE::PROVINCE_OBJECT_ACTIONS) {}
};
BOOST_DESCRIBE_STRUCT(ProvinceObjectActionsView, (PopupView),
                      (objectView, actions, canAttack, canScout, canMail, userView, strikeView, farmView))
