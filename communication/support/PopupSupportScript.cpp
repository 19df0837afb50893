/*
 * Runs the support window: request lists, new-request form, conversation, confirmation and
 * information box. InitItems stores the view and binds the buttons, and ShowRequests draws a tab
 * from that stored view. Player actions go out through SupportBuffer, while replies come back as
 * Messenger events that Awake subscribes to, so no method here waits for a result. The methods
 * share openedRequestDialogId, the request that a typed line or a confirmed closing applies to,
 * with -1 for none. A conversation is built while transparent and shown by the FadeInDialog task.
 */
#include "communication/support/PopupSupportScript.hpp"

#include "framework/widgets/Ui.hpp"
#include "communication/support/SingleSupportRequestScript.hpp"
#include "communication/support/SupportBuffer.hpp"
#include "core/bus/Messenger.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/Localization.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "framework/text/Utf8.hpp"

#include <algorithm>
#include <map>

namespace {

// Shows or hides a group; a hidden group's fade is set to 0 as well.
void ShowGroup(engine::SceneObject* group, bool shown) {
    if (group == nullptr) {
        return;
    }
    // The fade is optional: a group without a CanvasGroup is only switched on or off.
    if (auto* fade = group->GetComponent<engine::ui::CanvasGroup>()) {
        fade->SetAlpha(shown ? 1.0F : 0.0F);
    }
    Ui::SetActive(group, shown);
}

const std::string& Phrase(const char* key) {
    return engine::Localization::Instance().Translate(key);
}

// Empty text counts as blank too, since all_of is true for an empty range. The unsigned char
// parameter matters: isspace is undefined for negative values, which bytes of non-ASCII text can
// be where char is signed.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

void PopupSupportScript::DescribeFields(engine::FieldList<PopupSupportScript>& f) {
    using S = PopupSupportScript;
    f.Field("closeBtn", &S::closeBtn)
        .Field("parentBtn", &S::parentBtn)
        .Field("createRequsetBtn", &S::createRequsetBtn)
        .Field("headerText", &S::headerText)
        .Field("dialogInputField", &S::dialogInputField)
        .Field("dialogInputFieldGO", &S::dialogInputFieldGO)
        .Field("tabGroupScript", &S::tabGroupScript)
        .Field("container", &S::container)
        .Field("statusIconSprites", &S::statusIconSprites)
        .Field("dialogGroupGO", &S::dialogGroupGO)
        .Field("innerGroupGO", &S::innerGroupGO)
        .Field("innerGroupEmptyRequsetsGO", &S::innerGroupEmptyRequsetsGO)
        .Field("innerGroupRequestsGO", &S::innerGroupRequestsGO)
        .Field("innerGroupCreateNewRequestGO", &S::innerGroupCreateNewRequestGO)
        .Field("infoDialogGO", &S::infoDialogGO)
        .Field("infoDialogYesBtn", &S::infoDialogYesBtn)
        .Field("infoDialogNoBtn", &S::infoDialogNoBtn)
        .Field("dialogItemsContainer", &S::dialogItemsContainer)
        .Field("subjectInputField", &S::subjectInputField)
        .Field("descriptionInputField", &S::descriptionInputField)
        .Field("infoViewGroup", &S::infoViewGroup)
        .Field("infoViewGroupButton", &S::infoViewGroupButton)
        .Field("infoViewGroupTitleText", &S::infoViewGroupTitleText)
        .Field("infoViewGroupInfoText", &S::infoViewGroupInfoText)
        .Field("infoViewCloseButton", &S::infoViewCloseButton)
        .Field("infoViewBackgroundButton", &S::infoViewBackgroundButton)
        .Field("DialogItemMyPrefab", &S::DialogItemMyPrefab)
        .Field("DialogItemPrefab", &S::DialogItemPrefab)
        .Field("SingleSupportRequestPrefab", &S::SingleSupportRequestPrefab);
}

// Subscribes to the four support replies, passing this object as the listeners' owner, and sends
// the conversation's input line to SubmitLine. Nothing here needs a view yet; that comes with
// InitItems.
void PopupSupportScript::Awake() {
    auto* owner = gameObject();
    Messenger<std::shared_ptr<ComplaintDetailView>>::AddListener(
        SUPPORT_COMMAND::GET_COMPLAINT_DETAIL,
        [this](const std::shared_ptr<ComplaintDetailView>& detail) { ShowDialog(detail); }, owner);
    Messenger<std::shared_ptr<ComplaintMessageView>>::AddListener(
        SUPPORT_COMMAND::ADD_NEW_ANSWER,
        [this](const std::shared_ptr<ComplaintMessageView>& message) { AddMessage(message); }, owner);
    Messenger<bool>::AddListener(
        SUPPORT_COMMAND::CLOSE_REQUEST,
        [this](bool closed) {
            // A refused closing is only logged and leaves the window as it is; the confirmation
            // box was already hidden by OnConfirmClose.
            if (!closed) {
                engine::Log::Error("Close request false result");
                return;
            }
            SupportBuffer::OpenSupport();
            ShowInfo("SUPPORT_POPUP_CLOSE_REQUEST_CONFIRM_TITLE", "SUPPORT_POPUP_CLOSE_REQUEST_CONFIRM_BODY");
        },
        owner);
    Messenger<bool>::AddListener(
        SUPPORT_COMMAND::ADD_NEW_COMPLAINT,
        [this](bool created) {
            // Runs before the result is checked, so the form gives way to the open list on failure
            // as well. The list is drawn from the view held at that moment.
            ShowRequests(OPEN_TAB);
            if (!created) {
                engine::Log::Error("Create new request fail!");
                return;
            }
            SupportBuffer::OpenSupport();
            ShowInfo("SUPPORT_POPUP_SUCCESSFULLY_TITLE", "SUPPORT_POPUP_SUCCESSFULLY_BODY");
        },
        owner);
    if (auto* input = dialogInputField.Get()) {
        // Cleared first so that a finished line reaches SubmitLine once and no earlier listener
        // handles it too.
        input->onEndEdit.RemoveAllListeners();
        input->onEndEdit.AddListener([this](const std::string& text) { SubmitLine(text); });
    }
}

void PopupSupportScript::InitItems(const std::shared_ptr<BugReportView>& view) {
    // Stored before anything is drawn, because ShowRequests and OnCreateClicked read it. With a
    // null view the first returns at once and the second shows the failure text.
    currentView = view;
    Ui::Bind(closeBtn.Get(), [this] { BackStep(); });
    Ui::Bind(parentBtn.Get(), [this] { ClosePopup(); });
    Ui::Bind(createRequsetBtn.Get(), [this] { OnCreateClicked(); });
    Ui::Bind(infoDialogYesBtn.Get(), [this] { OnConfirmClose(true); });
    Ui::Bind(infoDialogNoBtn.Get(), [this] { OnConfirmClose(false); });
    for (auto* button : {infoViewGroupButton.Get(), infoViewCloseButton.Get(), infoViewBackgroundButton.Get()}) {
        Ui::Bind(button, [this] { CloseInfo(); });
    }
    if (auto* tabs = tabGroupScript.Get()) {
        std::map<std::int32_t, std::function<void()>> actions;
        actions[OPEN_TAB] = [this] { ShowRequests(OPEN_TAB); };
        actions[CLOSED_TAB] = [this] { ShowRequests(CLOSED_TAB); };
        tabs->SetOnTabClickedActions(actions, OPEN_TAB, true);
    }
    // Draws the open list directly, so the window is filled even without a tab group.
    ShowRequests(OPEN_TAB);
}

// Brings back the list side and hides the conversation and the confirmation. With formOnly false
// the three inner parts keep their state, which lets BackStep return to the list as it was; with
// true only the new-request form stays on.
void PopupSupportScript::ShowListArea(bool formOnly) {
    ShowGroup(innerGroupGO.Get(), true);
    ShowGroup(dialogGroupGO.Get(), false);
    ShowGroup(infoDialogGO.Get(), false);
    if (formOnly) {
        Ui::SetActive(innerGroupEmptyRequsetsGO.Get(), false);
        Ui::SetActive(innerGroupRequestsGO.Get(), false);
        Ui::SetActive(innerGroupCreateNewRequestGO.Get(), true);
    }
}

// Rebuilds the list for one tab from currentView; a value other than OPEN_TAB shows the closed
// requests. It sends no request, so the rows are as recent as the last InitItems.
void PopupSupportScript::ShowRequests(std::int32_t tab) {
    if (!currentView) {
        return;
    }
    // Forgets the earlier request, so that a late SubmitLine or OnConfirmClose cannot act on it.
    openedRequestDialogId = -1;
    ShowListArea(false);
    Ui::SetActive(createRequsetBtn.Get(), tab == OPEN_TAB);
    Ui::SetActive(innerGroupCreateNewRequestGO.Get(), false);
    const auto& requests = tab == OPEN_TAB ? currentView->openedComplaints : currentView->closedComplaints;
    Ui::SetActive(innerGroupEmptyRequsetsGO.Get(), requests.empty());
    Ui::SetActive(innerGroupRequestsGO.Get(), !requests.empty());
    // Has to come before the empty check, or rows of the previous tab would stay in the container.
    Ui::Clear(container.Get());
    if (requests.empty()) {
        return;
    }
    if (!container || !SingleSupportRequestPrefab) {
        engine::Log::Error("Support window: no request row template or container");
        return;
    }
    for (const auto& request : requests) {
        auto* object = engine::TemplateLoader::Instantiate(*SingleSupportRequestPrefab, container.Get());
        auto* row = object ? object->GetComponent<SingleSupportRequestScript>() : nullptr;
        if (row == nullptr) {
            continue;
        }
        // A row's close button sends nothing yet: it notes the id and opens the confirmation, and
        // OnConfirmClose sends the request on yes.
        row->Init(request, statusIconSprites, [this](std::int32_t id) {
            openedRequestDialogId = id;
            ShowGroup(infoDialogGO.Get(), true);
        });
    }
}

void PopupSupportScript::ShowInfo(const char* titleKey, const char* bodyKey) {
    Ui::SetText(infoViewGroupTitleText.Get(), Phrase(titleKey));
    Ui::SetText(infoViewGroupInfoText.Get(), Phrase(bodyKey));
    ShowGroup(infoViewGroup.Get(), true);
}

void PopupSupportScript::CloseInfo() {
    ShowGroup(infoViewGroup.Get(), false);
    Ui::SetText(headerText.Get(), "");
}

// One button does two jobs: while the form is hidden a press opens it, and while it is visible a
// press submits it. The permission in the view is checked first in both cases.
void PopupSupportScript::OnCreateClicked() {
    if (!currentView || !currentView->canCreateComplaint) {
        ShowInfo("SUPPORT_POPUP_OPEN_REQUEST_CONFIRM_TITLE", "SUPPORT_POPUP_OPEN_REQUEST_FAIL_BODY");
        return;
    }
    auto* form = innerGroupCreateNewRequestGO.Get();
    if (form == nullptr) {
        return;
    }
    // Tests the whole hierarchy, so a form that is switched on inside a hidden parent still counts
    // as hidden.
    if (!form->activeInHierarchy()) {
        ShowListArea(true);
        return;
    }
    auto* subject = subjectInputField.Get();
    auto* description = descriptionInputField.Get();
    const std::string subjectText = subject ? subject->text() : std::string();
    const std::string descriptionText = description ? description->text() : std::string();
    // A blank field counts as empty: the server would only refuse it.
    if (Blank(subjectText) || Blank(descriptionText)) {
        // Returns before the fields are cleared, so the player can complete what is already typed.
        ShowInfo("SUPPORT_POPUP_OPEN_REQUEST_CONFIRM_TITLE", "SUPPORT_POPUP_FAIL_BODY");
        return;
    }
    SupportBuffer::CreateNewSupportRequest(subjectText, descriptionText);
    // Both pointers are set here: a missing field gave an empty text, which Blank has already
    // turned away.
    subject->SetText("", engine::ui::Notify::No);
    description->SetText("", engine::ui::Notify::No);
}

void PopupSupportScript::OnConfirmClose(bool yes) {
    ShowGroup(infoDialogGO.Get(), false);
    // Ids from 0 up count as requests. A yes with -1 sends nothing, and a no leaves the id as it
    // was.
    if (yes && openedRequestDialogId >= 0) {
        SupportBuffer::CloseRequest(openedRequestDialogId);
    }
    if (yes) {
        openedRequestDialogId = -1;
    }
}

// Undoes one layer per press: the confirmation first, then the conversation, then the window
// itself. The new-request form is not a layer of its own, so from there a press closes the window.
void PopupSupportScript::BackStep() {
    if (Ui::Shown(infoDialogGO.Get())) {
        ShowGroup(infoDialogGO.Get(), false);
        return;
    }
    if (!Ui::Shown(dialogGroupGO.Get())) {
        ClosePopup();
        return;
    }
    ShowListArea(false);
    Ui::SetText(headerText.Get(), "");
    openedRequestDialogId = -1;
    // The create button belongs to the open tab only; ShowDialog hid it, so it is restored here.
    // Without a tab group the open tab is assumed.
    const bool openTab = !tabGroupScript || tabGroupScript->GetActiveId() == OPEN_TAB;
    Ui::SetActive(createRequsetBtn.Get(), openTab);
}

std::string PopupSupportScript::HeaderOf(const std::string& topic) {
    // Exactly 20 stays whole; a topic of 21 becomes 19 plus three dots, 22 in all.
    if (Utf8::Length(topic) <= HEADER_LENGTH) {
        return topic;
    }
    return std::string(Utf8::Prefix(topic, HEADER_LENGTH - 1)) + "...";
}

// Replaces the conversation on show with the given one. A closed request can be read but gets no
// input line. If the conversation was already visible, its contents change in place without a new
// fade.
void PopupSupportScript::ShowDialog(const std::shared_ptr<ComplaintDetailView>& detail) {
    if (!detail) {
        engine::Log::Warning("Support window: an empty conversation reply");
        return;
    }
    Ui::SetActive(createRequsetBtn.Get(), false);
    openedRequestDialogId = detail->compId;
    Ui::Clear(dialogItemsContainer.Get());
    // Emptied together with the container, so FadeInDialog does not go on checking bubbles of the
    // previous conversation.
    dialogScripts.clear();
    Ui::SetText(headerText.Get(), HeaderOf(detail->topic));
    Ui::SetActive(dialogInputFieldGO.Get(), detail->status != SUPPORT_REQUEST_STATUS::CLOSED);
    // The view goes on first (at alpha 0 when it was hidden), so the bubbles can measure themselves.
    auto* dialog = dialogGroupGO.Get();
    // Read before the group is switched on below; afterwards it would always look visible and the
    // fade would not start.
    const bool wasHidden = !Ui::Shown(dialog);
    ShowGroup(innerGroupGO.Get(), false);
    ShowGroup(infoDialogGO.Get(), false);
    if (dialog != nullptr) {
        if (auto* fade = dialog->GetComponent<engine::ui::CanvasGroup>(); fade != nullptr && wasHidden) {
            fade->SetAlpha(0);
        }
        Ui::SetActive(dialog, true);
    }
    for (const auto& message : detail->messages) {
        AddBubble(message);
    }
    if (dialog != nullptr && wasHidden) {
        // Ends a fade still running from an earlier opening, so that two tasks do not drive the
        // same alpha.
        StopTask(fade_);
        fade_ = StartTask(FadeInDialog());
    }
}

// Waits frame by frame, then sets the alpha from 0 to 1 in one step. dialogScripts is read anew
// each frame, so bubbles added during the wait count too; an empty conversation passes at the
// first check.
engine::Task PopupSupportScript::FadeInDialog() {
    // The conversation shows once every bubble has its size, so nothing jumps.
    while (true) {
        co_await engine::EndOfFrame{};
        const bool measured = std::all_of(dialogScripts.begin(), dialogScripts.end(), [](const auto& bubble) {
            // A bubble that no longer exists counts as measured; otherwise the loop would never
            // end.
            return bubble.Get() == nullptr || bubble->sizeUpdated;
        });
        if (measured) {
            break;
        }
    }
    co_await engine::EndOfFrame{};
    // Looked up again after the waits, since the group may be gone by then.
    if (auto* dialog = dialogGroupGO.Get()) {
        if (auto* fade = dialog->GetComponent<engine::ui::CanvasGroup>()) {
            fade->SetAlpha(1);
        }
    }
}

void PopupSupportScript::AddBubble(const ComplaintMessageView& message) {
    const auto& prefab = message.my ? DialogItemMyPrefab : DialogItemPrefab;
    if (!prefab || !dialogItemsContainer) {
        engine::Log::Error("Support window: no message template or container");
        return;
    }
    auto* object = engine::TemplateLoader::Instantiate(*prefab, dialogItemsContainer.Get());
    auto* bubble = object ? object->GetComponent<SupportDialogItemScript>() : nullptr;
    if (bubble == nullptr) {
        return;
    }
    // Listed here so that FadeInDialog waits for this bubble's size as well.
    dialogScripts.emplace_back(bubble);
    bubble->SetMessage(message.date, message.text);
}

// The message carries no request id, so it is added to the conversation on show; with none visible
// it is dropped.
void PopupSupportScript::AddMessage(const std::shared_ptr<ComplaintMessageView>& message) {
    if (!message || !Ui::Shown(dialogGroupGO.Get())) {
        return;
    }
    AddBubble(*message);
}

// Adds no bubble itself; new messages appear through AddMessage. The input is emptied even when
// nothing was sent.
void PopupSupportScript::SubmitLine(const std::string& text) {
    if (!text.empty() && openedRequestDialogId >= 0) {
        SupportBuffer::SendDialogMessage(openedRequestDialogId, text);
    }
    if (auto* input = dialogInputField.Get()) {
        input->SetText("", engine::ui::Notify::No);
    }
}
