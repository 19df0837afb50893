/*
 * Fills the battle report's views from its data. AttackReportItemScript::InitItems either falls
 * back to a text-only layout when the report has no result, or gives the offence to the left side
 * and the defence to the right one, then fills the headers and the resource rows. Each side keeps
 * its own copy of its data and of the army callback, because its button reads them later. The
 * player's own id decides whose profile the header opens, which sides offer an info button and
 * which phrase labels the resources.
 */
#include "communication/mail/AttackReportItemScript.hpp"

#include "communication/mail/MailUi.hpp"
#include "communication/mail/ReportHandOffs.hpp"
#include "core/state/UserBuffer.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/hud/AvatarGroupCanvasScript.hpp"
#include "framework/layout/TransformUtils.hpp"

namespace MailAndReports {

namespace {

std::int64_t PlayerId() { return AvatarGroupCanvasScript::GetUserId(); }

SingleActionButton* ButtonOf(AbstractText* text) {
    return text != nullptr ? text->gameObject()->GetComponent<SingleActionButton>() : nullptr;
}

}  // namespace

// Pairs the view members with their names; currentView and armyInfoAction are left out because
// InitItems sets them.
void AttackReportObjectItemScript::DescribeFields(engine::FieldList<AttackReportObjectItemScript>& f) {
    using S = AttackReportObjectItemScript;
    f.Field("objectNameText", &S::objectNameText)
        .Field("loosesAmountText", &S::loosesAmountText)
        .Field("mainBackgroundImage", &S::mainBackgroundImage)
        .Field("objectComponent", &S::objectComponent)
        .Field("winnerFrameGO", &S::winnerFrameGO)
        .Field("button", &S::button)
        .Field("bottomLoosesDescriptionText", &S::bottomLoosesDescriptionText)
        .Field("objectInfoBtn", &S::objectInfoBtn);
}

void AttackReportItemScript::DescribeFields(engine::FieldList<AttackReportItemScript>& f) {
    using S = AttackReportItemScript;
    f.Field("leftScript", &S::leftScript)
        .Field("rightScript", &S::rightScript)
        .Field("winnerBgSprite", &S::winnerBgSprite)
        .Field("defaultBgSprite", &S::defaultBgSprite)
        .Field("vsGO", &S::vsGO)
        .Field("stuffPrefab", &S::stuffPrefab)
        .Field("stuffInfoContainer", &S::stuffInfoContainer)
        .Field("mainHeaderText", &S::mainHeaderText)
        .Field("infoClickableHeaderText", &S::infoClickableHeaderText)
        .Field("timeText", &S::timeText)
        .Field("reportDescriptionText", &S::reportDescriptionText)
        .Field("stuffText", &S::stuffText);
}

void AttackReportObjectItemScript::InitItems(const AttackReportObjectView& view,
                                             const std::shared_ptr<engine::Sprite>& mainBGSprite,
                                             ArmyInfoAction armyInfo) {
    // The button's handler reads this copy at click time, so it does not depend on the caller
    // keeping view alive.
    currentView = view;
    armyInfoAction = std::move(armyInfo);
    Ui::SetText(objectNameText.Get(), view.name);
    // A null sprite leaves the background image as it was.
    if (auto* background = mainBackgroundImage.Get(); background != nullptr && mainBGSprite) {
        background->SetSprite(mainBGSprite);
    }
    if (objectComponent && !view.url.empty()) {
        objectComponent->SetUrl(view.url);
    }
    Ui::SetActive(winnerFrameGO.Get(), view.isWinner);
    if (view.armyView) {
        Ui::SetActive(button.Get(), true);
        // Losses come first, then the starting army: 30 lost out of 120 reads "30/120".
        Ui::SetText(loosesAmountText.Get(),
                    std::to_string(view.lossesAmount) + "/" + std::to_string(view.startArmyAmount));
        Ui::SetPhrase(bottomLoosesDescriptionText.Get(), "GENERAL_LOOSES");
        // The members are read on the click, not captured now, so the handler uses the data of the
        // latest InitItems call. An empty callback makes the click do nothing.
        Ui::Bind(button.Get(), [this] {
            if (armyInfoAction && currentView && currentView->armyView) {
                armyInfoAction(currentView->name, currentView->armyView->armyUnits, currentView->armyView->heroView);
            }
        });
    } else {
        Ui::SetActive(button.Get(), false);
        Ui::SetPhrase(bottomLoosesDescriptionText.Get(), "POPUP_REPORTS_ARMY_INFO_UNAVAILABLE");
        Ui::MoveTo(bottomLoosesDescriptionText.Get(), {0, -20});
    }
    if (auto* info = objectInfoBtn.Get()) {
        // A negative id hides the button, and so does a side owned by the player. With id 15 and
        // userId 7, player 9 sees it and player 7 does not.
        const bool shown = view.id >= 0 && view.userId != PlayerId();
        Ui::SetActive(info, shown);
        if (shown) {
            // The handler runs after this call has returned, so it needs a copy rather than the
            // reference.
            const AttackReportObjectView side = view;
            info->SetOnClick([side] {
                // A castle is looked up by its owner's userId, any other object by its own id.
                if (side.obejctType == PROVINCE_OBJECT_TYPE::CASTLE) {
                    UserBuffer::GetUserProfile(side.userId);
                } else {
                    ReportHandOffs::OpenObjectActions(side.id);
                }
            });
        }
    }
}

// Dereferences currentView unchecked, so InitItems calls it only after storing a non-null report.
void AttackReportItemScript::ShowEmptyResult() {
    const auto& report = *currentView;
    Ui::SetText(mainHeaderText.Get(), report.localizedResultHeaderText);
    Ui::SetText(reportDescriptionText.Get(), report.localizedReportDescription);
    Ui::MoveTo(reportDescriptionText.Get(), {0, 325});
    Ui::SetText(timeText.Get(), report.time);
    Ui::SetActive(leftScript.Get(), false);
    Ui::SetActive(rightScript.Get(), false);
    Ui::SetActive(infoClickableHeaderText.Get(), false);
    Ui::SetActive(vsGO.Get(), false);
    Ui::SetActive(stuffText.Get(), false);
}

void AttackReportItemScript::InitItems(const std::shared_ptr<AttackResultReportView>& reportView,
                                       ArmyInfoAction armyInfo) {
    currentView = reportView;
    // A null report has already replaced currentView, but the views keep what they showed.
    if (!reportView) {
        return;
    }
    if (!reportView->isResultAvailable) {
        ShowEmptyResult();
        return;
    }
    const auto& offence = reportView->offenceObjectView;
    const auto& defence = reportView->defenceObjectView;
    Ui::SetText(timeText.Get(), reportView->time);
    if (auto* left = leftScript.Get()) {
        // The callback is passed by copy, since the right side needs it too.
        left->InitItems(offence, offence.isWinner ? winnerBgSprite : defaultBgSprite, armyInfo);
    }
    if (auto* right = rightScript.Get()) {
        right->InitItems(defence, defence.isWinner ? winnerBgSprite : defaultBgSprite, armyInfo);
    }
    if (defence.userId >= 0 &&
        (defence.obejctType == PROVINCE_OBJECT_TYPE::CASTLE || defence.obejctType == PROVINCE_OBJECT_TYPE::FARM)) {
        // Picks the other party for the header's click. With defence 7 and offence 9, player 7
        // gets 9 and player 9 gets 7; a player who is neither gets the defender.
        const std::int64_t other = defence.userId == PlayerId() ? offence.userId : defence.userId;
        Ui::Bind(ButtonOf(infoClickableHeaderText.Get()), [other] { UserBuffer::GetUserProfile(other); });
    }
    // An absent kit and a kit with an empty list count alike as no resources.
    const bool withStuff = reportView->stuffDeltaAmount && !reportView->stuffDeltaAmount->stuffs.empty();
    if (withStuff && stuffPrefab) {
        TransformUtils::InstantiateItems<StuffView>(stuffInfoContainer.Get(), *stuffPrefab,
                                                    reportView->stuffDeltaAmount->stuffs, true);
    } else {
        // Removes rows left by an earlier report.
        TransformUtils::ClearContainer(stuffInfoContainer.Get());
    }
    Ui::SetText(mainHeaderText.Get(), reportView->localizedResultHeaderText);
    Ui::SetText(infoClickableHeaderText.Get(), reportView->localizedEventTypeText);
    Ui::SetText(reportDescriptionText.Get(), reportView->localizedReportDescription);
    if (!withStuff) {
        Ui::SetText(stuffText.Get(), "");
        return;
    }
    // Unless the offence is marked as winner, it counts as the loser. If offence 9 beats defence
    // 7, player 7 reads RESOURCES_LOST and player 9 GENERAL_REWARDS.
    const std::int64_t loser = offence.isWinner ? defence.userId : offence.userId;
    Ui::SetPhrase(stuffText.Get(), loser == PlayerId() ? "RESOURCES_LOST" : "GENERAL_REWARDS");
}

}  // namespace MailAndReports
