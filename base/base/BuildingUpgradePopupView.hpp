#pragma once
// The upgrade popup (BUILDING_UPGRADE_INFO): EMPTY offers to build, UPGRADE shows the running construction.
#include "base/base/BuildingInfoPopupView.hpp"
#include "base/base/BuildingStateView.hpp"
#include "base/base/UpgradeRequirementView.hpp"
#include "framework/popups/PopupView.hpp"

#include <boost/describe/class.hpp>

struct BuildingUpgradePopupView : PopupView {
    BuildingInfoPopupView buildingInfoView;
    UpgradeRequirementView upgradeRequirements;
    BuildingStateView stateView;

    BuildingUpgradePopupView() : PopupView(POPUP_TYPE::UPGRADE_BUILDING) {}
};
BOOST_DESCRIBE_STRUCT(BuildingUpgradePopupView, (PopupView),
                      (buildingInfoView, upgradeRequirements, stateView))
