/*
 * Fills one list row from its view and passes clicks on to the action given with it. The row holds
 * the view and the action, so binding it again replaces both. The parent script supplies the
 * background and is told at the end that the row was shown.
 */
#include "communication/mail/ReportsTabComponentScript.hpp"

#include "communication/mail/MailAndReportsScript.hpp"
#include "communication/mail/MailUi.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/assets/SpritesManager.hpp"

namespace MailAndReports {

void ReportsTabComponentScript::DescribeFields(engine::FieldList<ReportsTabComponentScript>& f) {
    using S = ReportsTabComponentScript;
    f.Field("backgroundImg", &S::backgroundImg)
        .Field("button", &S::button)
        .Field("iconComponent", &S::iconComponent)
        .Field("descText", &S::descText)
        .Field("timeText", &S::timeText);
}

void ReportsTabComponentScript::InitItems(const std::shared_ptr<ReportsTabComponentView>& tabView,
                                          ClickAction onClick, MailAndReportsScript* parentScript,
                                          bool executeOnClick) {
    currentView = tabView;
    // A null view clears currentView but leaves the earlier texts, button binding and action in
    // place.
    if (!tabView) {
        return;
    }
    Ui::Bind(button.Get(), [this] { Click(true); });
    // The icon needs both an address and a sprite manager; otherwise it is hidden and the
    // description moves left from x 96 to 40.
    const bool withIcon = !tabView->iconUrl.empty() && SpritesManager::Instance != nullptr;
    Ui::SetActive(iconComponent.Get(), withIcon);
    Ui::MoveTo(descText.Get(), withIcon ? engine::Vec2{96, -3} : engine::Vec2{40, -3});
    if (withIcon && iconComponent) {
        iconComponent->SetUrl(tabView->iconUrl);
    }
    Ui::SetText(descText.Get(), tabView->desc);
    Ui::SetText(timeText.Get(), tabView->time);
    // Must be stored before the executeOnClick step, since Click runs whatever action is held.
    onClickAction = std::move(onClick);
    if (parentScript != nullptr) {
        RefreshItemBackground(parentScript->BackgroundFor(tabView));
    }
    if (executeOnClick) {
        Click(true);
    }
    if (parentScript != nullptr) {
        parentScript->OnRowShown();
    }
}

void ReportsTabComponentScript::Click(bool processClick) {
    if (onClickAction) {
        // the action may rebind this row; keep it alive for the call
        const ClickAction action = onClickAction;
        action(this, processClick);
    }
}

void ReportsTabComponentScript::RefreshItemBackground(const std::shared_ptr<engine::Sprite>& sprite) {
    // A null sprite keeps the present background.
    if (backgroundImg && sprite) {
        backgroundImg->SetSprite(sprite);
    }
}

}  // namespace MailAndReports
