/*
 * Keeps one conversation as the current one and routes pushes, clicks and the partner menu through
 * it. Listen wires everything and reads the parts while doing so, so they must be set before it is
 * called. A loaded conversation replaces the current view and fills the message list; pushed
 * messages are appended only when their conversation id matches it, otherwise the sender's row is
 * marked. Sending and the menu both take the other player from the current view, through
 * PartnerId.
 */
#include "communication/mail/MailConversation.hpp"

#include "communication/chat/ChatBuffer.hpp"
#include "core/bus/Messenger.hpp"
#include "core/records/ChatCommand.hpp"
#include "core/state/UserBuffer.hpp"
#include "core/state/UserCommand.hpp"
#include "engine/log/Log.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/text/LocalizationHelper.hpp"

namespace MailAndReports {

namespace {

using ViewPtr = std::shared_ptr<SingleConversationView>;

// Profile button: alone in the middle for a friend, beside "add friend" for a stranger.
constexpr engine::Vec2 PROFILE_ALONE{0, 0};
constexpr engine::Vec2 PROFILE_BESIDE{-220, 0};
constexpr engine::Vec2 EMPTY_TEXT_POSITION{0, 30};

// Null when the template lists fewer buttons than the menu knows, so callers skip a missing
// button.
SingleActionButton* ButtonAt(const std::vector<engine::Ref<SingleActionButton>>& buttons, std::size_t index) {
    return index < buttons.size() ? buttons[index].Get() : nullptr;
}

}  // namespace

void MailConversation::Listen(engine::SceneObject* owner) {
    auto* self = this;
    // A weak copy of the token: it expires when this object is destroyed, while the raw self
    // pointer would give no sign of that.
    const std::weak_ptr<bool> alive = alive_;
    // Wraps a member function so that a late message or click does nothing once the token has
    // expired. The arguments are generic, so the same wrapper serves handlers with a view, with a
    // bool and with none.
    auto guarded = [alive, self](auto handler) {
        return [alive, self, handler](auto&&... args) {
            if (!alive.expired()) {
                (self->*handler)(std::forward<decltype(args)>(args)...);
            }
        };
    };
    Messenger<ViewPtr>::AddListener(CHAT_COMMAND::GET_CONVERSATION, guarded(&MailConversation::OnConversation), owner);
    Messenger<ViewPtr>::AddListener(CHAT_COMMAND::UPDATE_CONVERSATION, guarded(&MailConversation::OnNewMessages),
                                    owner);
    Messenger<bool>::AddListener(USER_COMMAND::ADD_FRIEND, guarded(&MailConversation::OnAddFriend), owner);
    if (auto* send = parts.sendMsgBtn.Get()) {
        send->SetOnClick(guarded(&MailConversation::Send));
    }
    if (auto* menu = parts.actionsGO.Get()) {
        if (auto* background = menu->GetComponent<SingleActionButton>()) {
            background->SetOnClick(guarded(&MailConversation::HideActions));
        }
    }
    if (auto* messages = parts.messages.Get()) {
        messages->onUserClicked = guarded(&MailConversation::OpenActions);
        // Asked anew at each call, so models made for pushed messages get the player of the
        // conversation current at that moment; without a conversation there is no player.
        messages->currentUser = [alive, self]() -> std::optional<SimpleUserView> {
            if (alive.expired() || !self->currentConversationView) {
                return std::nullopt;
            }
            return self->currentConversationView->user;
        };
    }
}

void MailConversation::ShowEmptyText(bool shown) {
    engine::ui::Label* text = parts.emptyText.Get();
    if (text == nullptr) {
        return;
    }
    text->gameObject()->SetActive(shown);
    if (shown) {
        text->SetText(LocalizationHelper::GetLocalizedText(EMPTY_PHRASE));
        engine::ui::RectTransform::Of(text->gameObject())->SetAnchoredPosition(EMPTY_TEXT_POSITION);
    }
}

// Ignored while another tab is shown. A view without its message list is refused before anything
// changes, so the earlier conversation stays current.
void MailConversation::OnConversation(const ViewPtr& view) {
    if (!MailTabShown()) {
        return;
    }
    if (!view || !view->conversation) {
        engine::Log::Warning("Null view or conversation");
        return;
    }
    if (!view->user) {
        engine::Log::Warning("Conversation " + std::to_string(view->conversationId) +
                             " has no other player: its messages are shown, nothing can be sent");
    }
    // Set even when the other player is absent; PartnerId then gives -1, which blocks sending and
    // the menu.
    currentConversationView = view;
    MailMessagesScroll* messages = parts.messages.Get();
    if (messages != nullptr) {
        messages->SetItems(*view);
    }
    const bool empty = view->conversation->empty();
    ShowEmptyText(empty);
    // SetItems leaves the old rows in place for an empty list, so the count is set to zero here,
    // and only once the list is set up.
    if (empty && messages != nullptr && messages->initDone) {
        messages->SetItemCount(0);  // the previous conversation's messages go
    }
}

void MailConversation::OnNewMessages(const ViewPtr& view) {
    if (!MailTabShown()) {
        return;
    }
    if (!view) {
        engine::Log::Warning("Null view or conversation");
        return;
    }
    // With conversation 5 open, a push for conversation 8 only marks its user's row and leaves the
    // messages shown alone. Having no conversation open counts as a mismatch too.
    if (!currentConversationView || currentConversationView->conversationId != view->conversationId) {
        if (view->user && markRowAsNew) {
            markRowAsNew(view->user->userId);
        }
        return;
    }
    if (view->conversation) {
        if (auto* messages = parts.messages.Get()) {
            messages->AddNewItems(*view->conversation);
        }
    }
    ShowEmptyText(false);
}

// Keeps the flag in step with the server's answer, so the next opening of the menu lays out its
// buttons for the new state.
void MailConversation::OnAddFriend(bool added) {
    if (currentConversationView) {
        currentConversationView->isUserInFriends = added;
    }
}

// Returns -1 when there is no conversation or no other player; callers take only ids above zero as
// a real partner.
std::int64_t MailConversation::PartnerId() const {
    return currentConversationView && currentConversationView->user ? currentConversationView->user->userId : -1;
}

void MailConversation::Send() {
    engine::ui::InputField* input = parts.inputField.Get();
    if (input == nullptr) {
        return;
    }
    const std::int64_t partner = PartnerId();
    if (!input->text().empty() && partner > 0) {
        ChatBuffer::SendConversationMessage(partner, input->text());
    }
    input->SetText("");
}

void MailConversation::HideActions() {
    if (auto* menu = parts.actionsGO.Get()) {
        menu->SetActive(false);
    }
}

void MailConversation::OpenActions() {
    const std::int64_t partner = PartnerId();
    if (partner <= 0) {
        return;  // nobody to show or befriend
    }
    if (auto* menu = parts.actionsGO.Get()) {
        menu->SetActive(true);
    }
    // Dereferenced without a check because a partner id above zero proves that a current view
    // exists.
    const bool friends = currentConversationView->isUserInFriends;
    const std::weak_ptr<bool> alive = alive_;
    auto* self = this;
    // The request runs first and needs nothing from this object; only hiding the menu does, so
    // only that step checks the token.
    auto thenHide = [alive, self](std::function<void()> request) {
        return [alive, self, request = std::move(request)] {
            request();
            if (!alive.expired()) {
                self->HideActions();
            }
        };
    };
    if (auto* profile = ButtonAt(parts.actionButtons, PROFILE)) {
        // The id is captured by value at opening, so the click concerns the player the menu was
        // opened for even if the conversation changes meanwhile.
        profile->SetOnClick(thenHide([partner] { UserBuffer::GetUserProfile(partner); }));
        engine::ui::RectTransform::Of(profile->gameObject())->SetAnchoredPosition(friends ? PROFILE_ALONE : PROFILE_BESIDE);
    }
    if (auto* addFriend = ButtonAt(parts.actionButtons, ADD_FRIEND)) {
        // A friend has no use for this button, so it is hidden and the profile button takes the
        // middle; for a stranger both show, with the profile 220 units to the left.
        addFriend->gameObject()->SetActive(!friends);
        addFriend->SetOnClick(thenHide([partner] { UserBuffer::AddFriend(partner); }));
    }
}

}  // namespace MailAndReports
