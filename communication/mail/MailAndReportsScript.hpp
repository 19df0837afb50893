#pragma once
// The mail and reports window: a MAIL and a REPORT tab, each a list of rows loaded in pages of 20, and the
// chosen row's detail beside it. The last clicked row is remembered in "MailAndReports.json" when the
// window goes away by the back key or behind another popup, and forgotten when the player closes it.
#include "communication/mail/MailAndReportsData.hpp"
#include "communication/mail/MailAndReportsView.hpp"
#include "communication/mail/MailConversation.hpp"
#include "communication/mail/SingleReportView.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/popups/PopupTabGroupScript.hpp"
#include "framework/popups/records/MailAndReportsPopupView.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
class Sprite;
class Template;
}  // namespace engine

namespace MailAndReports {

class MailAndReportsTabScroll;
class ReportsTabComponentScript;
class AttackReportArmyGroupScript;
class ScoutReportArmyGroupScript;
struct TabComponentScrollItemModel;

class MailAndReportsScript : public Popup<MailAndReportsPopupView> {
public:
    static constexpr std::int32_t PAGE = 20;

    engine::Ref<PopupTabGroupScript> upperTabGroup;
    engine::Ref<MailAndReportsTabScroll> scroll;
    engine::Ref<SingleActionButton> closeBtn;
    engine::Ref<SingleActionButton> parentBtn;
    engine::Ref<engine::SceneObject> singleReportTr;
    std::shared_ptr<engine::Template> scoutReportPrefab;
    std::shared_ptr<engine::Template> attackReportPrefab;
    engine::Ref<ScoutReportArmyGroupScript> scoutArmyScript;
    engine::Ref<AttackReportArmyGroupScript> attackArmyScript;
    engine::Ref<MailMessagesScroll> messages;
    std::shared_ptr<engine::Sprite> messagesTabHasNewSprite;
    std::shared_ptr<engine::Sprite> messagesTabNoMessageSprite;
    std::shared_ptr<engine::Sprite> messagesTabCurrentSprite;
    engine::Ref<engine::SceneObject> inputField;
    engine::Ref<SingleActionButton> sendMsgBtn;
    engine::Ref<engine::SceneObject> actionsGO;
    std::vector<engine::Ref<SingleActionButton>> actionButtons;
    engine::Ref<engine::SceneObject> reportsGO;
    engine::Ref<engine::SceneObject> mailGO;
    engine::Ref<AbstractText> emptyText;
    engine::Ref<engine::SceneObject> notificationIconGO;

    // The MAIL tab's right side; its currentConversationView is the conversation shown.
    MailConversation conversation;
    std::shared_ptr<SingleReportView> currentReportView;
    // Real time in seconds of the last page request, and the least time between two.
    double lastTabsUpdate = 0;
    float tabsUpdateDelay = 2;
    bool firstInit = true;
    // The row to open by itself: its id (-1 none), or the first row shown.
    std::int64_t getSingleId = -1;
    bool getSingle = false;
    MAIL_AND_REPORTS_TAB_ID currentTabTypeId = MAIL_AND_REPORTS_TAB_ID::UNKNOWN;
    // Sent with the first MAIL page request only.
    std::int64_t initItemId = -1;
    std::map<std::int64_t, std::shared_ptr<TabComponentScrollItemModel>> tabsById;
    std::shared_ptr<ReportsTabComponentView> lastClickedItemView;
    // Read at creation; used for the first page of its tab, then forgotten.
    std::optional<MailAndReportsData> loadedDataView;
    std::shared_ptr<MailAndReportsPopupView> initView;
    // Cleared when the player closes the window with its buttons.
    bool saveLastClicked = true;

    void Awake() override;
    void OnDestroy() override;

    using Popup::InitItems;
    void InitItems(const std::shared_ptr<MailAndReportsPopupView>& view) override;
    void OnBackButton() override;

    void SelectTab(MAIL_AND_REPORTS_TAB_ID tab);
    void CheckForTabsUpdate();
    void OnTabItemClicked(ReportsTabComponentScript* clickedItem, bool processClick);
    void OnReportText(const std::string& text);
    // Whether a row of that id opens as soon as it shows.
    bool ShouldOpen(std::int64_t id) const { return getSingle || (id >= 0 && getSingleId == id); }
    std::shared_ptr<engine::Sprite> BackgroundFor(const std::shared_ptr<ReportsTabComponentView>& row) const;
    // A row came into view: the row shown keeps its mark.
    void OnRowShown();

    std::string TypeName() const override { return "MailAndReports::MailAndReportsScript"; }
    static void DescribeFields(engine::FieldList<MailAndReportsScript>& f);

private:
    void SetUpConversation();
    void SwitchGroups(MAIL_AND_REPORTS_TAB_ID tab);
    void OnPage(const std::shared_ptr<MailAndReportsView>& page);
    engine::Task UpdateRows(std::shared_ptr<MailAndReportsView> page);
    void ShowEmpty(bool empty, std::string_view phrase, engine::Vec2 position);
    void ClearReport();
    void Close();
};

}  // namespace MailAndReports
