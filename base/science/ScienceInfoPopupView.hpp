#pragma once
// The science list (GET_SCIENCE_INFO).
#include "base/science/ExtendedScienceView.hpp"
#include "base/science/ScienceTabView.hpp"
#include "framework/popups/PopupView.hpp"

#include <boost/describe/class.hpp>

#include <optional>
#include <vector>

namespace Science {

struct ScienceInfoPopupView : PopupView {
    SCIENCE_TYPE startTabType = SCIENCE_TYPE::BASE;
    std::vector<ScienceTabView> scienceTabs;
    // The research now running; none when none is.
    std::optional<ExtendedScienceView> currentUpgradedScience;

    ScienceInfoPopupView() : PopupView(POPUP_TYPE::SCIENCE) {}
};
BOOST_DESCRIBE_STRUCT(ScienceInfoPopupView, (PopupView), (startTabType, scienceTabs, currentUpgradedScience))

}  // namespace Science
