/*
 * Shows the details of one building and reports its id when the popup is destroyed. Awake binds
 * the closing buttons, InitItems keeps the view and fills the widgets from it, and OnDestroy reads
 * the building id back from that kept view. ShowPicture is static because the upgrade popup uses
 * it too.
 */
#include "base/base/BuildingInfoPopupScript.hpp"

#include "base/base/BuildingInfoItemScript.hpp"
#include "core/state/StatActionStatic.hpp"
#include "engine/templates/FieldList.hpp"

#include <boost/json/array.hpp>

void BuildingInfoPopupScript::DescribeFields(engine::FieldList<BuildingInfoPopupScript>& f) {
    f.Field("parentButton", &BuildingInfoPopupScript::parentButton)
        .Field("closeButton", &BuildingInfoPopupScript::closeButton)
        .Field("buildingComponent", &BuildingInfoPopupScript::buildingComponent)
        .Field("headerText", &BuildingInfoPopupScript::headerText)
        .Field("descriptionText", &BuildingInfoPopupScript::descriptionText)
        .Field("infoTextContainer", &BuildingInfoPopupScript::infoTextContainer)
        .Field("buildingInfoItemPrefab", &BuildingInfoPopupScript::buildingInfoItemPrefab);
}

void BuildingInfoPopupScript::Awake() {
    // The background and the close button do the same thing, and either may be missing from the
    // template.
    for (auto* button : {parentButton.Get(), closeButton.Get()}) {
        if (button != nullptr) {
            button->SetOnClick([this] { ClosePopup(); });
        }
    }
}

void BuildingInfoPopupScript::OnDestroy() {
    // the queue sends no closing statistic for this kind: the popup reports its building itself
    if (currentView) {
        StatActionStatic::Send(STAT_ACTION_WITH_PARAMS::INFO_CLOSED,
                               boost::json::array{currentView->buildId});
    }
}

void BuildingInfoPopupScript::InitItems(const std::shared_ptr<BuildingInfoPopupView>& view) {
    // Shares ownership of the view, which keeps the building id available until OnDestroy.
    currentView = view;
    if (auto* header = headerText.Get()) {
        header->SetText(view->header);
    }
    if (auto* description = descriptionText.Get()) {
        description->SetText(view->description);
    }
    ShowPicture(buildingComponent.Get(), view->url);
    BuildingInfoItemScript::FillRows(infoTextContainer.Get(), buildingInfoItemPrefab, view->infoData);
}

void BuildingInfoPopupScript::ShowPicture(ComponentSpriteScript* picture, const std::string& url) {
    if (picture == nullptr || url.empty()) {
        return;
    }
    // the action lives on the component itself, so it never outlives it
    picture->SetUrl(url, [picture] { picture->SetNativeSize(); });
}
