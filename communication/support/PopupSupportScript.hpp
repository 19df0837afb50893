/*
 * Declares the support popup as one window whose parts are switched on and off. The list side
 * (innerGroupGO) and the conversation (dialogGroupGO) take turns, while the confirmation and the
 * information box are shown and hidden separately. InitItems must have delivered a view before
 * ShowRequests can draw anything. Most of the references are bound by name in DescribeFields;
 * openedRequestDialogId, dialogScripts and fade_ are state of the running window.
 */
#pragma once
// The support desk (GET_BUGREPORT): open and closed requests on two tabs, a form for a new request, the
// conversation of a request with its input line, a confirmation before closing a request and an
// information box for results.
#include "communication/support/BugReportView.hpp"
#include "communication/support/ComplaintDetailView.hpp"
#include "communication/support/SupportDialogItemScript.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/InputField.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/popups/PopupTabGroupScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

class PopupSupportScript : public Popup<BugReportView> {
public:
    // The tab ids are the keys of the click actions given to the tab group and the argument of
    // ShowRequests.
    static constexpr std::int32_t OPEN_TAB = 0;
    static constexpr std::int32_t CLOSED_TAB = 1;
    static constexpr std::size_t HEADER_LENGTH = 20;

    engine::Ref<SingleActionButton> closeBtn;
    // Closes the window at once, whereas closeBtn goes through BackStep.
    engine::Ref<SingleActionButton> parentBtn;
    // Opens the form on the first press and submits it on the next; hidden on the closed tab and
    // during a conversation.
    engine::Ref<SingleActionButton> createRequsetBtn;
    engine::Ref<AbstractText> headerText;
    engine::Ref<engine::ui::InputField> dialogInputField;
    engine::Ref<engine::SceneObject> dialogInputFieldGO;
    engine::Ref<PopupTabGroupScript> tabGroupScript;
    // Parent of the request rows; emptied at each ShowRequests that has a view.
    engine::Ref<engine::SceneObject> container;
    // 0: an open request, 1: any other.
    std::vector<std::shared_ptr<engine::Sprite>> statusIconSprites;
    engine::Ref<engine::SceneObject> dialogGroupGO;
    engine::Ref<engine::SceneObject> innerGroupGO;
    // ShowRequests switches on this or innerGroupRequestsGO, never both, depending on whether the
    // tab has requests.
    engine::Ref<engine::SceneObject> innerGroupEmptyRequsetsGO;
    engine::Ref<engine::SceneObject> innerGroupRequestsGO;
    engine::Ref<engine::SceneObject> innerGroupCreateNewRequestGO;
    engine::Ref<engine::SceneObject> infoDialogGO;
    engine::Ref<SingleActionButton> infoDialogYesBtn;
    engine::Ref<SingleActionButton> infoDialogNoBtn;
    engine::Ref<engine::SceneObject> dialogItemsContainer;
    engine::Ref<engine::ui::InputField> subjectInputField;
    engine::Ref<engine::ui::InputField> descriptionInputField;
    // The result box; its three buttons all lead to CloseInfo.
    engine::Ref<engine::SceneObject> infoViewGroup;
    engine::Ref<SingleActionButton> infoViewGroupButton;
    engine::Ref<AbstractText> infoViewGroupTitleText;
    engine::Ref<AbstractText> infoViewGroupInfoText;
    engine::Ref<SingleActionButton> infoViewCloseButton;
    engine::Ref<SingleActionButton> infoViewBackgroundButton;
    // Used for messages whose `my` is true; DialogItemPrefab serves the others.
    std::shared_ptr<engine::Template> DialogItemMyPrefab;
    std::shared_ptr<engine::Template> DialogItemPrefab;
    std::shared_ptr<engine::Template> SingleSupportRequestPrefab;

    // Set both by opening a conversation and by a row's close button; -1 means none, and 0 is a
    // usable id.
    std::int32_t openedRequestDialogId = -1;
    // The bubbles of the current conversation, kept so that FadeInDialog can check their sizes.
    std::vector<engine::Ref<SupportDialogItemScript>> dialogScripts;

    void Awake() override;

    using Popup::InitItems;
    void InitItems(const std::shared_ptr<BugReportView>& view) override;

    void ShowRequests(std::int32_t tab);
    void OnCreateClicked();
    void OnConfirmClose(bool yes);
    // The window's close button: steps back from the confirmation or the conversation first.
    void BackStep();
    void ShowDialog(const std::shared_ptr<ComplaintDetailView>& detail);
    void AddMessage(const std::shared_ptr<ComplaintMessageView>& message);
    void SubmitLine(const std::string& text);

    // A topic longer than 20 characters: its first 19 and "...".
    static std::string HeaderOf(const std::string& topic);

    std::string TypeName() const override { return "PopupSupportScript"; }
    static void DescribeFields(engine::FieldList<PopupSupportScript>& f);

private:
    void ShowInfo(const char* titleKey, const char* bodyKey);
    void CloseInfo();
    void ShowListArea(bool formOnly);
    void AddBubble(const ComplaintMessageView& message);
    engine::Task FadeInDialog();

    // The latest fade, kept so that ShowDialog can stop it before starting another.
    engine::TaskHandle fade_;
};
