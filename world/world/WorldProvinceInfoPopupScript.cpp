/*
 * Fills one popup with either of two messages and closes it from any of three buttons. Awake wires
 * the buttons, InitItems picks the texts from the view, and ClosePopup passes the first close on
 * to the base popup. Buttons and texts that are not set are skipped, so a template may leave some
 * out.
 */
#include "world/world/WorldProvinceInfoPopupScript.hpp"

#include "engine/templates/FieldList.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/text/CompositeFormat.hpp"
#include "framework/text/LocalizationHelper.hpp"
#include "framework/widgets/SingleActionButton.hpp"

namespace World {

void WorldProvinceInfoPopupScript::DescribeFields(engine::FieldList<WorldProvinceInfoPopupScript>& f) {
    f.Field("parentBtn", &WorldProvinceInfoPopupScript::parentBtn)
        .Field("closeBtn", &WorldProvinceInfoPopupScript::closeBtn)
        .Field("okDaBtn", &WorldProvinceInfoPopupScript::okDaBtn)
        .Field("headerText", &WorldProvinceInfoPopupScript::headerText)
        .Field("descriptionText", &WorldProvinceInfoPopupScript::descriptionText);
}

void WorldProvinceInfoPopupScript::Awake() {
    for (auto* button : {parentBtn.Get(), closeBtn.Get(), okDaBtn.Get()}) {
        if (button != nullptr) {
            button->SetOnClick([this] { ClosePopup(); });
        }
    }
}

// The view must not be null, since it is read without a check. A portal view ignores its name and
// level; the other kind puts the level between two localized texts.
void WorldProvinceInfoPopupScript::InitItems(const std::shared_ptr<WorldProvinceInfoView>& view) {
    currentView = view;
    std::string header;
    std::string description;
    if (view->portalReSettle) {
        header = LocalizationHelper::GetLocalizedText("GENERAL_PORTAL");
        description = LocalizationHelper::GetLocalizedText("WORLD_PORTAL_RESETTLE");
    } else {
        header = view->provinceName;
        // With levelFormat "{0} {1}\n{2}" and level 5 this gives the unavailable text, a space and
        // 5, then the to-level text on a second line.
        description = CompositeFormat::Format(levelFormat,
                                              LocalizationHelper::GetLocalizedText("WORLD_PROVINCE_TOWNHALL_UNAVAILABLE"),
                                              view->requiredTownHallLevel,
                                              LocalizationHelper::GetLocalizedText("GENERAL_TO_LEVEL"));
    }
    if (auto* text = headerText.Get()) {
        text->SetText(header);
    }
    if (auto* text = descriptionText.Get()) {
        text->SetText(description);
    }
}

// closed_ is set before the base call, so a second tap, or a close that re-enters from the base,
// returns early.
void WorldProvinceInfoPopupScript::ClosePopup() {
    if (closed_) {
        return;
    }
    closed_ = true;
    Popup::ClosePopup();
}

}  // namespace World
