/*
 * Runs a two-tab window in which mail and report rows share one scroll list. Choosing a tab
 * empties that list and requests its first page; the answer comes back through a messenger
 * listener, becomes row models and goes to the list, which asks for further pages as it is
 * scrolled. A click, by the player or by the window's own wish to open a row, requests the detail.
 * The tab shown, the clicked row and the map of loaded ids are shared by all these steps, so they
 * must change together. On destruction the clicked row is saved or its record removed.
 */
#include "communication/mail/MailAndReportsScript.hpp"

#include "communication/chat/ChatBuffer.hpp"
#include "communication/mail/AttackReportItemScript.hpp"
#include "communication/mail/AttackResultReportView.hpp"
#include "communication/mail/MailAndReportsTabScroll.hpp"
#include "communication/mail/MailUi.hpp"
#include "communication/mail/ReportBuffer.hpp"
#include "communication/mail/ReportCommand.hpp"
#include "communication/mail/ReportDecoder.hpp"
#include "communication/mail/ReportsTabComponentScript.hpp"
#include "communication/mail/ScoutReportArmyGroupScript.hpp"
#include "communication/mail/ScoutReportItemScript.hpp"
#include "communication/mail/ScoutingResultReportView.hpp"
#include "core/bus/Messenger.hpp"
#include "core/state/DataScript.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/Template.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "framework/layout/TransformUtils.hpp"
#include "framework/notifications/NotificationType.hpp"
#include "framework/notifications/UINotificationsManager.hpp"

#include <fmt/format.h>

#include <vector>

namespace MailAndReports {

namespace {

// May be null, so callers test the result before they read or reset a count.
UINotificationsManager* Badges() { return UINotificationsManager::instance.Get(); }

bool IsTab(MAIL_AND_REPORTS_TAB_ID tab) {
    return tab == MAIL_AND_REPORTS_TAB_ID::MAIL || tab == MAIL_AND_REPORTS_TAB_ID::REPORT;
}

// A record that names no row, or no tab of the window, is no record.
std::optional<MailAndReportsData> LoadRemembered() {
    auto data = DataScript::LoadData<MailAndReportsData>(DataScript::MAIL_AND_REPORTS);
    // Past this check a record is sure to have a view, and UpdateRows reads loadedDataView->view
    // without testing it again. A plain absence of data passes through with no warning.
    if (data && (!data->view || !IsTab(data->tabId))) {
        engine::Log::Warning("MailAndReports.json holds no row of a tab; it is ignored");
        return std::nullopt;
    }
    return data;
}

}  // namespace

// Lists the members filled from outside; run-time state such as tabsById, conversation and the
// clicked row is left out.
void MailAndReportsScript::DescribeFields(engine::FieldList<MailAndReportsScript>& f) {
    using S = MailAndReportsScript;
    f.Field("upperTabGroup", &S::upperTabGroup)
        .Field("scroll", &S::scroll)
        .Field("closeBtn", &S::closeBtn)
        .Field("parentBtn", &S::parentBtn)
        .Field("singleReportTr", &S::singleReportTr)
        .Field("scoutReportPrefab", &S::scoutReportPrefab)
        .Field("attackReportPrefab", &S::attackReportPrefab)
        .Field("scoutArmyScript", &S::scoutArmyScript)
        .Field("attackArmyScript", &S::attackArmyScript)
        .Field("messages", &S::messages)
        .Field("messagesTabHasNewSprite", &S::messagesTabHasNewSprite)
        .Field("messagesTabNoMessageSprite", &S::messagesTabNoMessageSprite)
        .Field("messagesTabCurrentSprite", &S::messagesTabCurrentSprite)
        .Field("inputField", &S::inputField)
        .Field("sendMsgBtn", &S::sendMsgBtn)
        .Field("actionsGO", &S::actionsGO)
        .Field("actionButtons", &S::actionButtons)
        .Field("reportsGO", &S::reportsGO)
        .Field("mailGO", &S::mailGO)
        .Field("emptyText", &S::emptyText)
        .Field("notificationIconGO", &S::notificationIconGO)
        .Field("tabsUpdateDelay", &S::tabsUpdateDelay);
}

void MailAndReportsScript::Awake() {
    loadedDataView = LoadRemembered();
    tabsById.clear();
    currentReportView.reset();
    if (auto* rows = scroll.Get()) {
        // The list calls back through this pointer to ask for more pages. Its own Awake copies
        // other parameters but leaves parentScript alone, so it does not matter which of the two
        // wakes first.
        rows->adapterParams.parentScript = this;
    }
    engine::SceneObject* owner = gameObject();
    Messenger<std::string>::AddListener(
        REPORT_COMMAND::GET_SINGLE_REPORT, [this](const std::string& text) { OnReportText(text); }, owner);
    Messenger<std::shared_ptr<MailAndReportsView>>::AddListener(
        REPORT_COMMAND::GET_REPORTS_LIST, [this](const std::shared_ptr<MailAndReportsView>& page) { OnPage(page); },
        owner);
    // Copies the window's references into the conversation, so it has to come after the fields are
    // filled.
    SetUpConversation();
    const UINotificationsManager* badges = Badges();
    Ui::SetActive(notificationIconGO.Get(),
                  badges != nullptr && badges->GetNotificationsCount(NOTIFICATION_TYPE::REPORTS) > 0);
}

void MailAndReportsScript::SetUpConversation() {
    auto& parts = conversation.parts;
    parts.messages = messages;
    parts.inputField = inputField ? inputField->GetComponent<engine::ui::InputField>() : nullptr;
    parts.sendMsgBtn = sendMsgBtn;
    parts.actionsGO = actionsGO;
    parts.actionButtons = actionButtons;
    parts.emptyText = emptyText ? emptyText->gameObject()->GetComponent<engine::ui::Label>() : nullptr;
    // Evaluated at each call, so the conversation sees the tab of that moment and not the one open
    // at set-up.
    conversation.mailTabShown = [this] { return currentTabTypeId == MAIL_AND_REPORTS_TAB_ID::MAIL; };
    conversation.markRowAsNew = [this](std::int64_t userId) {
        if (auto* rows = scroll.Get()) {
            rows->UpdateTabBackground(userId, messagesTabHasNewSprite);
        }
    };
    conversation.Listen(gameObject());
}

void MailAndReportsScript::InitItems(const std::shared_ptr<MailAndReportsPopupView>& view) {
    // Only the first call with a view counts. A null view leaves firstInit set, so a later call
    // can still fill the window.
    if (!firstInit || !view) {
        return;
    }
    firstInit = false;
    currentView = view;
    initView = view;
    // Set before the tab actions are handed over, so that SwitchGroups, when it runs for the
    // opening tab, sees no change of tab.
    currentTabTypeId = view->openTab;
    initItemId = view->openId;
    if (auto* tabs = upperTabGroup.Get()) {
        // The keys 0 and 1 are tab positions, and openTab is cast to the same numbering to pick
        // the starting one. Without a tab group the tab is selected directly.
        tabs->SetOnTabClickedActions({{0, [this] { SelectTab(MAIL_AND_REPORTS_TAB_ID::MAIL); }},
                                      {1, [this] { SelectTab(MAIL_AND_REPORTS_TAB_ID::REPORT); }}},
                                     static_cast<std::int32_t>(view->openTab), true);
    } else {
        SelectTab(view->openTab);
    }
    Ui::Bind(closeBtn.Get(), [this] { Close(); });
    Ui::Bind(parentBtn.Get(), [this] { Close(); });
}

void MailAndReportsScript::Close() {
    // Must precede ClosePopup: OnDestroy reads the flag to decide between saving the row and
    // removing the record.
    saveLastClicked = false;
    ClosePopup();
}

void MailAndReportsScript::SelectTab(MAIL_AND_REPORTS_TAB_ID tab) {
    UINotificationsManager* badges = Badges();
    if (tab == MAIL_AND_REPORTS_TAB_ID::MAIL) {
        SwitchGroups(tab);
        ReportBuffer::GetReportsList(tab, 0, PAGE, initItemId);
        // The requested id has been used up; coming back to this tab later sends -1.
        initItemId = -1;
        // With currentReportView empty again, the next REPORT page is free to choose a row to open
        // by itself.
        ClearReport();
        if (badges != nullptr) {
            badges->ResetNotifications(NOTIFICATION_TYPE::MAIL);
        }
    } else if (tab == MAIL_AND_REPORTS_TAB_ID::REPORT) {
        SwitchGroups(tab);
        ReportBuffer::GetReportsList(tab, 0, PAGE, -1);
        if (badges != nullptr) {
            badges->ResetNotifications(NOTIFICATION_TYPE::REPORTS);
        }
        Ui::SetActive(notificationIconGO.Get(), false);
        conversation.Clear();
    } else {
        engine::Log::Warning(fmt::format("Mail window: no tab {}", static_cast<int>(tab)));
    }
}

void MailAndReportsScript::SwitchGroups(MAIL_AND_REPORTS_TAB_ID tab) {
    Ui::SetActive(reportsGO.Get(), tab == MAIL_AND_REPORTS_TAB_ID::REPORT);
    Ui::SetActive(mailGO.Get(), tab == MAIL_AND_REPORTS_TAB_ID::MAIL);
    if (tab != currentTabTypeId) {
        // a row clicked on the other tab is not a row of this one
        lastClickedItemView.reset();
    }
    currentTabTypeId = tab;
    if (auto* rows = scroll.Get()) {
        rows->Clear();
    }
    // Goes together with clearing the list. UpdateRows skips ids found in this map, so ids left
    // behind would keep their rows from being added again.
    tabsById.clear();
}

void MailAndReportsScript::ClearReport() {
    TransformUtils::ClearContainer(singleReportTr.Get());
    currentReportView.reset();
}

// Called by the list whenever its offset changes, so both the position and the time since the last
// request are tested before anything is sent.
void MailAndReportsScript::CheckForTabsUpdate() {
    const auto* rows = scroll.Get();
    if (rows == nullptr || !rows->IsScrolledToEnd()) {
        return;
    }
    const double now = engine::Time::realtimeSinceStartup();
    // With the default delay of 2, a request sent at 10.0 s blocks others up to and including 12.0
    // s.
    if (now - lastTabsUpdate <= tabsUpdateDelay) {
        return;
    }
    lastTabsUpdate = now;
    // The loaded count is the start of the next range: with 20 rows the request covers 20 to 40,
    // with 40 it covers 40 to 60.
    const int n = rows->Count();
    ReportBuffer::GetReportsList(currentTabTypeId, n, n + PAGE, -1);
}

void MailAndReportsScript::OnPage(const std::shared_ptr<MailAndReportsView>& page) {
    if (!page) {
        engine::Log::Warning("Mail window: empty page");
        return;
    }
    StartTask(UpdateRows(page));
    // The empty text and the input field describe the tab on screen, so a page of the other tab
    // must not touch them.
    if (page->selectedTabId != currentTabTypeId) {
        return;
    }
    if (page->selectedTabId == MAIL_AND_REPORTS_TAB_ID::REPORT) {
        ShowEmpty(page->reportPreviews.empty(), "POPUP_REPORTS_EMPTY_REPORTS", {0, 0});
    } else if (page->selectedTabId == MAIL_AND_REPORTS_TAB_ID::MAIL) {
        Ui::SetActive(inputField.Get(), !page->mailPreviews.empty());
        ShowEmpty(page->mailPreviews.empty(), "POPUP_REPORTS_EMPTY_MESSAGES", {0, 30});
    }
}

void MailAndReportsScript::ShowEmpty(bool empty, std::string_view phrase, engine::Vec2 position) {
    Ui::SetActive(emptyText.Get(), empty);
    if (empty) {
        Ui::SetPhrase(emptyText.Get(), phrase);
        Ui::MoveTo(emptyText.Get(), position);
    }
}

// Turns a page into row models, decides which row should open and scrolls to it. The page is taken
// by value so that the coroutine's own frame keeps it alive across the waits.
engine::Task MailAndReportsScript::UpdateRows(std::shared_ptr<MailAndReportsView> page) {
    getSingle = false;
    getSingleId = -1;
    int targetIndex = -1;
    const bool reportPage = page->selectedTabId == MAIL_AND_REPORTS_TAB_ID::REPORT;
    // A row opens by itself only while the page's tab has no detail yet. Otherwise the two resets
    // above stand and the new rows just join the list.
    if (reportPage ? !currentReportView : !conversation.currentConversationView) {
        if (loadedDataView && loadedDataView->tabId == page->selectedTabId) {
            getSingleId = loadedDataView->view->id;
        } else {
            // With no matching record the page decides. A firstShowIndex of 57 opens the row with
            // id 57; 0 or less sets getSingle, which makes ShouldOpen accept whichever row is
            // bound first.
            getSingleId = page->firstShowIndex;
            getSingle = page->firstShowIndex <= 0;
        }
    }
    loadedDataView.reset();
    // When a detail is already shown getSingleId is -1, so the list can still scroll to
    // firstShowIndex without opening that row.
    const std::int64_t targetId = getSingleId >= 0 ? getSingleId : page->firstShowIndex;
    const auto& rows = reportPage ? page->reportPreviews : page->mailPreviews;
    auto* list = scroll.Get();
    if (page->selectedTabId != currentTabTypeId) {
        // a late page of the tab left: its rows are not mixed into this tab's
        engine::Log::Info("Mail window: a page of the tab not shown is dropped");
        co_await engine::EndOfFrame{};
        co_return;
    }
    if (!rows.empty() && list != nullptr) {
        std::vector<MailAndReportsTabScroll::Model> batch;
        for (size_t p = 0; p < rows.size(); ++p) {
            const std::int64_t id = rows[p].id;
            // Pages can overlap, so an id already loaded is skipped and keeps its first model.
            if (tabsById.contains(id)) {
                continue;
            }
            auto model = std::make_shared<TabComponentScrollItemModel>();
            // The row gets its own copy of the view, shared from here on. Its address serves as
            // its identity: BackgroundFor and OnTabItemClicked compare pointers, not ids.
            model->tabItemView = std::make_shared<ReportsTabComponentView>(rows[p]);
            model->parentScript = this;
            tabsById[id] = model;
            batch.push_back(std::move(model));
            if (id == targetId) {
                // Position after the append, counting from 0: with 20 rows in the list and the
                // target third in the batch, 20 + 3 - 1 gives 22.
                targetIndex = int(list->Count() + batch.size() - 1);
            }
        }
        list->AddNewItems(std::move(batch));
    }
    if (targetIndex < 0) {
        co_await engine::EndOfFrame{};
        co_return;
    }
    // The list may be destroyed during the wait, so a Ref is tested on each pass instead of
    // keeping the raw pointer.
    const engine::Ref<MailAndReportsTabScroll> rowsRef(list);
    while (rowsRef && !rowsRef->initDone) {
        co_await engine::NextFrame{};
    }
    if (rowsRef) {
        rowsRef->JumpTo(targetIndex);
    }
    co_await engine::EndOfFrame{};
}

std::shared_ptr<engine::Sprite> MailAndReportsScript::BackgroundFor(
    const std::shared_ptr<ReportsTabComponentView>& row) const {
    // The clicked row wins over its viewed flag. Testing row first keeps a null row from matching
    // when nothing has been clicked; a null row ends up with the has-new sprite.
    if (row && row == lastClickedItemView) {
        return messagesTabCurrentSprite;
    }
    return row && row->viewed ? messagesTabNoMessageSprite : messagesTabHasNewSprite;
}

void MailAndReportsScript::OnRowShown() {
    // A REPORT row is marked as soon as it is clicked, a MAIL row only once a conversation is
    // there to go with it.
    const bool detailShown = currentTabTypeId == MAIL_AND_REPORTS_TAB_ID::REPORT ||
                             (currentTabTypeId == MAIL_AND_REPORTS_TAB_ID::MAIL && conversation.currentConversationView);
    if (lastClickedItemView && detailShown) {
        if (auto* rows = scroll.Get()) {
            rows->UpdateTabBackground(lastClickedItemView->id, messagesTabCurrentSprite);
        }
    }
}

void MailAndReportsScript::OnTabItemClicked(ReportsTabComponentScript* clickedItem, bool processClick) {
    // Any click ends the pending automatic opening, even one without a usable row. While getSingle
    // stays set, ShouldOpen says yes to every row.
    getSingleId = -1;
    getSingle = false;
    if (clickedItem == nullptr || !clickedItem->currentView) {
        return;
    }
    const auto row = clickedItem->currentView;
    // A second click on the same row sends no second request.
    if (row == lastClickedItemView) {
        return;
    }
    lastClickedItemView = row;
    // Written to the view shared with the list's model, so the row still counts as read when its
    // background is chosen again.
    row->viewed = true;
    if (auto* rows = scroll.Get()) {
        rows->RefreshBackgrounds();
    }
    // the row may be on its way into the list, not yet one of its rows in sight
    clickedItem->RefreshItemBackground(messagesTabCurrentSprite);
    // Without processClick the row is only marked; no detail is requested.
    if (!processClick) {
        return;
    }
    if (currentTabTypeId == MAIL_AND_REPORTS_TAB_ID::REPORT) {
        ReportBuffer::GetSingleReportItem(MAIL_AND_REPORTS_TAB_ID::REPORT, row->reportType, row->id);
    } else if (currentTabTypeId == MAIL_AND_REPORTS_TAB_ID::MAIL) {
        ChatBuffer::GetConversation(row->id, 0, PAGE);
    }
}

void MailAndReportsScript::OnReportText(const std::string& text) {
    if (text.empty()) {
        return;
    }
    auto report = ReportDecoder::Decode(text);
    // Empty or undecodable text leaves the detail shown so far in place, since nothing has been
    // cleared yet.
    if (!report) {
        return;
    }
    currentReportView = report;
    TransformUtils::ClearContainer(singleReportTr.Get());
    // This flag picks both the template and the cast below. The casts are not checked at run time,
    // so the decoder must build a ScoutingResultReportView for these two types and an
    // AttackResultReportView for all others; a new kind of report needs its own branch.
    const bool scouting =
        report->reportType == REPORT_TYPE::SCOUTING || report->reportType == REPORT_TYPE::ANTI_SCOUTING;
    const auto& prefab = scouting ? scoutReportPrefab : attackReportPrefab;
    if (!prefab || !singleReportTr) {
        engine::Log::Error("Mail window: no template for the report");
        return;
    }
    engine::SceneObject* detail = engine::TemplateLoader::Instantiate(*prefab, singleReportTr.Get());
    if (detail == nullptr) {
        return;
    }
    // The detail keeps the callbacks below, which may run when the window is gone, so they hold a
    // Ref and test it.
    const engine::Ref<MailAndReportsScript> self(this);
    if (scouting) {
        if (auto* item = detail->GetComponent<ScoutReportItemScript>()) {
            item->InitItems(std::static_pointer_cast<ScoutingResultReportView>(report),
                            [self](const std::string& header, const std::vector<ArmyUnitReportView>& units) {
                                if (self && self->scoutArmyScript && !units.empty()) {
                                    self->scoutArmyScript->InitItemsAndShow(header, units);
                                }
                            });
        }
    } else if (auto* item = detail->GetComponent<AttackReportItemScript>()) {
        item->InitItems(std::static_pointer_cast<AttackResultReportView>(report),
                        [self](const std::string& header, const std::vector<ArmyUnitReportView>& units,
                               const std::optional<Hero::SimpleHeroView>& hero) {
                            // Unlike the scouting callback, this one also opens the panel for an
                            // empty unit list; the hero is optional.
                            if (self && self->attackArmyScript) {
                                self->attackArmyScript->InitItemsAndShow(header, units, hero);
                            }
                        });
    }
}

void MailAndReportsScript::OnBackButton() {
    // One press hides one panel, the first shown in this order. The window closes only when none
    // is open, and saveLastClicked stays set, so the row is remembered.
    for (engine::SceneObject* panel :
         {actionsGO.Get(), attackArmyScript ? attackArmyScript->gameObject() : nullptr,
          scoutArmyScript ? scoutArmyScript->gameObject() : nullptr}) {
        if (Ui::Shown(panel)) {
            panel->SetActive(false);
            return;
        }
    }
    ClosePopup();
}

void MailAndReportsScript::OnDestroy() {
    // only a row of the tab shown is worth reopening
    if (saveLastClicked && lastClickedItemView && IsTab(currentTabTypeId)) {
        MailAndReportsData data;
        // Stores a copy of the row, including the viewed flag set by the click.
        data.view = *lastClickedItemView;
        data.tabId = currentTabTypeId;
        if (!DataScript::SaveData(DataScript::MAIL_AND_REPORTS, data)) {
            engine::Log::Error("Mail window: cannot keep the last row");
        }
    } else {
        DataScript::RemoveData(DataScript::MAIL_AND_REPORTS);
    }
    if (saveLastClicked && initView && IsTab(currentTabTypeId)) {
        // Written into the view object the window was opened with, so whoever still holds it finds
        // the last tab there.
        initView->openTab = currentTabTypeId;
    }
}

}  // namespace MailAndReports
