/*
 * Fills the scouting report panel from one record and wires its buttons. InitItems stops at a null
 * report, shows a reduced page when the result or its data is absent, and otherwise fills the full
 * page, laid out differently for a scouting and an anti-scouting. The attack and army handlers
 * read currentView when clicked, so they act on the last report given. Attack either hands off to
 * the attack screen or explains the refusal in a notice, which a task fades in and out frame by
 * frame, one at a time.
 */
#include "communication/mail/ScoutReportItemScript.hpp"

#include "communication/mail/MailUi.hpp"
#include "communication/mail/ReportHandOffs.hpp"
#include "core/state/UserBuffer.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/FieldList.hpp"

#include <algorithm>
#include <cstdint>

namespace MailAndReports {

namespace {

// Shown for a missing hero's level, a negative level, an empty hero name and the values of a
// failed scouting.
constexpr const char* UNKNOWN_TEXT = "???";

}  // namespace

void ScoutReportItemScript::DescribeFields(engine::FieldList<ScoutReportItemScript>& f) {
    using S = ScoutReportItemScript;
    f.Field("mainHeaderText", &S::mainHeaderText)
        .Field("infoClickableHeaderText", &S::infoClickableHeaderText)
        .Field("timeText", &S::timeText)
        .Field("attackFailText", &S::attackFailText)
        .Field("heroGroupLevelText", &S::heroGroupLevelText)
        .Field("heroGroupNameText", &S::heroGroupNameText)
        .Field("heroGroupSpriteComponent", &S::heroGroupSpriteComponent)
        .Field("dataGroupTextComponents", &S::dataGroupTextComponents)
        .Field("reportDescriptionText", &S::reportDescriptionText)
        .Field("attackButton", &S::attackButton)
        .Field("scoutButton", &S::scoutButton)
        .Field("armyInfoBtn", &S::armyInfoBtn)
        .Field("infoGroupGOs", &S::infoGroupGOs)
        .Field("alterArmyBtn", &S::alterArmyBtn)
        .Field("animTime", &S::animTime)
        .Field("enabledDelay", &S::enabledDelay);
}

void ScoutReportItemScript::SetData(size_t index, const std::string& text) {
    // A panel may have fewer than five data lines; an index past the end is skipped.
    if (index < dataGroupTextComponents.size()) {
        Ui::SetText(dataGroupTextComponents[index].Get(), text);
    }
}

void ScoutReportItemScript::ShowEmptyResult() {
    // Needs a non-null currentView; InitItems sets and checks it before calling here.
    const auto& report = *currentView;
    Ui::SetText(mainHeaderText.Get(), report.localizedResultHeaderText);
    Ui::SetText(reportDescriptionText.Get(), report.localizedReportDescription);
    Ui::MoveTo(reportDescriptionText.Get(), {0, 325});
    Ui::SetText(timeText.Get(), report.time);
    Ui::SetActive(attackButton.Get(), false);
    Ui::SetActive(scoutButton.Get(), false);
    for (auto& group : infoGroupGOs) {
        Ui::SetActive(group.Get(), false);
    }
    Ui::SetActive(alterArmyBtn.Get(), false);
    // The hero group has no field of its own and is reached as the parent of the hero picture.
    if (auto* hero = heroGroupSpriteComponent.Get(); hero != nullptr && hero->gameObject()->parent() != nullptr) {
        Ui::SetActive(hero->gameObject()->parent(), false);
    }
}

void ScoutReportItemScript::InitItems(const std::shared_ptr<ScoutingResultReportView>& report,
                                      ArmyClickAction onArmyClick) {
    onArmyClickAction = std::move(onArmyClick);
    // Set before the early returns, because ShowEmptyResult reads it. A null report also clears
    // it, which turns the attack and army handlers into no-ops.
    currentView = report;
    if (!report) {
        return;
    }
    if (!report->isResultAvailable) {
        ShowEmptyResult();
        return;
    }
    const bool anti = report->reportType == REPORT_TYPE::ANTI_SCOUTING;
    auto* heroSprite = heroGroupSpriteComponent.Get();
    if (heroSprite != nullptr && heroSprite->gameObject()->parent() != nullptr) {
        // The hero group is hidden when somebody else scouted the player.
        Ui::SetActive(heroSprite->gameObject()->parent(), !anti);
    }
    if (!report->heroView) {
        Ui::SetText(heroGroupLevelText.Get(), UNKNOWN_TEXT);
    } else {
        const auto& hero = *report->heroView;
        // Only a negative level counts as unknown; level 0 is shown as 0.
        Ui::SetText(heroGroupLevelText.Get(), hero.level < 0 ? UNKNOWN_TEXT : std::to_string(hero.level));
        Ui::SetText(heroGroupNameText.Get(), hero.name.empty() ? UNKNOWN_TEXT : hero.name);
        if (heroSprite != nullptr && !hero.url.empty()) {
            heroSprite->SetUrl(hero.url);
        }
    }
    Ui::SetText(timeText.Get(), report->time);
    // A result marked as available can still come without data. The reduced page then also hides
    // the hero group filled just above.
    if (!report->reportData) {
        ShowEmptyResult();
        return;
    }
    Ui::SetText(mainHeaderText.Get(), report->localizedResultHeaderText);
    Ui::SetText(infoClickableHeaderText.Get(), report->localizedEventTypeText);
    if (report->objectView.type == PROVINCE_OBJECT_TYPE::CASTLE && report->userView) {
        if (auto* text = infoClickableHeaderText.Get()) {
            // The id is copied into the handler, so the click opens this player's profile without
            // reading currentView.
            const std::int64_t userId = report->userView->userId;
            Ui::Bind(text->gameObject()->GetComponent<SingleActionButton>(),
                     [userId] { UserBuffer::GetUserProfile(userId); });
        }
    }
    const auto& data = *report->reportData;
    if (anti) {
        // An anti-scouting has no findings to list, so the data groups go and the description
        // moves to y 360.
        for (auto& group : infoGroupGOs) {
            Ui::SetActive(group.Get(), false);
        }
        Ui::SetActive(alterArmyBtn.Get(), false);
        Ui::MoveTo(reportDescriptionText.Get(), {0, 360});
    } else if (data.scoutingResult != SCOUTING_RESULT::FAIL) {
        SetData(0, LocalizationHelper::GetLocalizedText("POPUP_REPORTS_APPROXIMATE_VALUE"));
        SetData(1, std::to_string(data.wallDurability));
        // A partial success carries the army as ready text, while a full success is counted from
        // its unit lines: units of 40 and 25 show 65.
        if (data.scoutingResult == SCOUTING_RESULT::PARTIAL_SUCCESS) {
            SetData(2, data.partialArmy);
        } else {
            std::int64_t total = 0;
            for (const auto& unit : data.armyUnitsView) {
                total += unit.quantity;
            }
            SetData(2, std::to_string(total));
        }
        SetData(3, data.wood);
        SetData(4, data.ore);
    } else {
        SetData(0, LocalizationHelper::GetLocalizedText("POPUP_REPORTS_NO_DATA"));
        for (size_t i = 1; i < 5; ++i) {
            SetData(i, UNKNOWN_TEXT);
        }
    }
    Ui::SetText(reportDescriptionText.Get(), report->localizedReportDescription);
    // The two buttons exclude each other: a scouting offers the attack, an anti-scouting offers
    // scouting in return.
    const bool scouting = report->reportType == REPORT_TYPE::SCOUTING;
    Ui::SetActive(attackButton.Get(), scouting);
    Ui::Bind(attackButton.Get(), [this] { Attack(); });
    Ui::SetActive(scoutButton.Get(), anti);
    // Copied so that the handler keeps this report's object and does not depend on currentView.
    const std::int64_t objectId = report->objectView.id;
    Ui::Bind(scoutButton.Get(), [objectId] { ReportHandOffs::OpenScouting(objectId); });
    Ui::Bind(armyInfoBtn.Get(), [this] { ShowArmy(); });
    // Needs a full success, the one outcome whose army total above is counted from the unit list.
    Ui::SetActive(alterArmyBtn.Get(), scouting && data.scoutingResult == SCOUTING_RESULT::FULL_SUCCESS);
    Ui::Bind(alterArmyBtn.Get(), [this] { ShowArmy(); });
}

void ScoutReportItemScript::Attack() {
    if (!currentView) {
        return;
    }
    // The shield is tested first, so a shielded object in another province gives the shield
    // message.
    if (currentView->objectView.isWorldShieldEnabled) {
        ShowInfo(LocalizationHelper::GetLocalizedText("REPORTS_ATTACK_FAIL_SHIELD_ENABLED"));
    } else if (!currentView->isObjectInSameProvince) {
        ShowInfo(LocalizationHelper::GetLocalizedText("REPORTS_ATTACK_FAIL_NOT_IN_PROVINCE"));
    } else {
        ReportHandOffs::OpenAttack(currentView->objectView.id);
    }
}

void ScoutReportItemScript::ShowArmy() {
    // Both army buttons come here. An empty unit list is still passed on; only a missing action,
    // report or data stops the call.
    if (!onArmyClickAction || !currentView || !currentView->reportData) {
        return;
    }
    onArmyClickAction(LocalizationHelper::GetLocalizedText("GENERAL_ARMY") + " " + currentView->objectView.name,
                      currentView->reportData->armyUnitsView);
}

void ScoutReportItemScript::OnHeaderInfotextClicked() {
    if (currentView && currentView->userView) {
        UserBuffer::GetUserProfile(currentView->userView->userId);
    }
}

void ScoutReportItemScript::OnArmyInfoTextClicked() {
    // Unlike ShowArmy, this needs at least two unit lines; with none or one the click does
    // nothing.
    if (!onArmyClickAction || !currentView || !currentView->reportData ||
        currentView->reportData->armyUnitsView.size() < 2) {
        return;
    }
    const std::string name = currentView->userView ? currentView->userView->userName : std::string();
    onArmyClickAction(LocalizationHelper::GetLocalizedText("GENERAL_ARMY") + name,
                      currentView->reportData->armyUnitsView);
}

void ScoutReportItemScript::ShowInfo(const std::string& value) {
    if (noticeRunning_) {
        return;
    }
    // Set before the task starts, so a second call made right away is already turned down. Notice
    // clears it as its last step.
    noticeRunning_ = true;
    StartTask(Notice(value));
}

void ScoutReportItemScript::SetNoticeAlpha(float alpha) {
    if (auto* text = attackFailText.Get()) {
        engine::Color color = text->color();
        // The fade loops can step past either end on their last pass, so alpha is clamped here;
        // the color's other channels are kept.
        color.a = std::clamp(alpha, 0.0F, 1.0F);
        text->SetColor(color);
    }
}

// The text is taken by value because the coroutine runs on after ShowInfo has returned; a
// reference could outlive its string.
engine::Task ScoutReportItemScript::Notice(std::string value) {
    Ui::SetText(attackFailText.Get(), value);
    // The floor keeps the divisions below valid when animTime is zero or negative; the fade then
    // ends almost at once.
    const float fade = std::max(animTime, 0.0001F);
    double start = engine::Time::time();
    // Alpha follows elapsed time, not the frame count. With animTime 0.5, alpha is 0.5 after 0.25
    // seconds; a frame at 0.6 seconds gives 1.2, which is clamped for display and ends the loop.
    for (float alpha = 0; alpha < 1.0F;) {
        alpha = float((engine::Time::time() - start) / fade);
        SetNoticeAlpha(alpha);
        co_await engine::EndOfFrame{};
    }
    SetNoticeAlpha(1);
    co_await engine::WaitSeconds{double(enabledDelay)};
    // The clock is restarted after the wait; otherwise the hold time would count as fading and the
    // text would vanish at once.
    start = engine::Time::time();
    for (float alpha = 1; alpha > 0.0F;) {
        alpha = 1.0F - float((engine::Time::time() - start) / fade);
        SetNoticeAlpha(alpha);
        co_await engine::EndOfFrame{};
    }
    SetNoticeAlpha(0);
    co_await engine::EndOfFrame{};
    // Cleared only after the text has been fully transparent for a frame, so the next notice
    // cannot overlap this one.
    noticeRunning_ = false;
}

}  // namespace MailAndReports
