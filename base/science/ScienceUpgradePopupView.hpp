#pragma once
// The research window of one science (GET_SINGLE_SCIENCE_RESEARCH_INFO).
#include "base/science/ExtendedScienceView.hpp"
#include "core/records/StuffView.hpp"
#include "framework/popups/PopupView.hpp"

#include <boost/describe/class.hpp>

#include <optional>

namespace Science {

struct ScienceUpgradePopupView : PopupView {
    ExtendedScienceView scienceView;
    // Present when another research is running: the price to finish that one at once.
    std::optional<StuffView> activeResearchInstantPrice;

    ScienceUpgradePopupView() : PopupView(POPUP_TYPE::SCIENCE_UPGRADE) {}
};
BOOST_DESCRIBE_STRUCT(ScienceUpgradePopupView, (PopupView), (scienceView, activeResearchInstantPrice))

}  // namespace Science
