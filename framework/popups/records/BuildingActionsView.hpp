#pragma once
// The radial menu's record: a popup record that the base scene opens itself, never queued.
#include "framework/popups/PopupView.hpp"

struct BuildingActionsView : PopupView {
    BuildingActionsView() {
        priority = 1;
        prefabUrl = PopupTypeTable::LocalPrefabUrl("BuildingActionsRadialMenu");
    }
};
BOOST_DESCRIBE_STRUCT(BuildingActionsView, (PopupView), ())
