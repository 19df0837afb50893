/*
 * Runs the chat window: it picks a room, shows that room's lines and sends what the player types.
 * Opening a room loads the whole list from the data store's cache, and later UPDATE_CHAT pushes
 * append to it if they belong to the room shown. Awake subscribes to the pushes, Start connects
 * the list's taps, and SetUp binds the buttons a few frames later and asks for an update.
 * currentTab decides which pushes reach the list and where messages are sent.
 */
#include "communication/chat/ChatPopupScript.hpp"

#include "communication/chat/ChatBuffer.hpp"
#include "core/bus/Messenger.hpp"
#include "core/records/ChatCommand.hpp"
#include "core/state/DataScript.hpp"
#include "core/state/UserBuffer.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"

#include <map>

namespace Chat {

namespace {

void Bind(const engine::Ref<SingleActionButton>& button, std::function<void()> action) {
    if (auto* b = button.Get()) {
        b->SetOnClick(std::move(action));
    }
}

std::string Amount(std::int32_t amount) {
    return "(" + std::to_string(amount) + ")";
}

}  // namespace

void ChatPopupScript::DescribeFields(engine::FieldList<ChatPopupScript>& f) {
    using S = ChatPopupScript;
    f.Field("tabScript", &S::tabScript)
        .Field("closeButton", &S::closeButton)
        .Field("sendMessageButton", &S::sendMessageButton)
        .Field("actionsGOBtn", &S::actionsGOBtn)
        .Field("inputField", &S::inputField)
        .Field("scroll", &S::scroll)
        .Field("actionsGO", &S::actionsGO)
        .Field("actionButtons", &S::actionButtons)
        .Field("testText", &S::testText)
        .Field("globalAmountText", &S::globalAmountText)
        .Field("provinceAmountText", &S::provinceAmountText);
}

void ChatPopupScript::Awake() {
    // Has to precede the listeners below: OnMuteUser reloads the room from the cache, and would
    // bring the muted player's lines back if the cache had not handled the push yet.
    DataScript::EnsureListening();  // the caches hear every push first
    Messenger<std::shared_ptr<UpdateChatView>>::AddListener(
        CHAT_COMMAND::UPDATE_CHAT, [this](const std::shared_ptr<UpdateChatView>& view) { OnUpdateChat(view); },
        gameObject());
    Messenger<std::int64_t>::AddListener(
        CHAT_COMMAND::MUTE_USER, [this](std::int64_t userId) { OnMuteUser(userId); }, gameObject());
}

void ChatPopupScript::Start() {
    if (auto* s = scroll.Get()) {
        const engine::Ref<ChatPopupScript> self(this);
        s->onClickAction = [self](const ChatItemPreview& line) {
            if (auto* me = self.Get()) {
                me->OpenActions(line);
            }
        };
        s->onNicknameClicked = [self](const ChatItemPreview& line) {
            if (auto* me = self.Get()) {
                me->AddNickName(line);
            }
        };
    }
    StartTask(SetUp(engine::Ref<ChatPopupScript>(this)));
}

// Waits four frames before binding anything, so the window may be gone by then and is looked up
// only after the wait.
engine::Task ChatPopupScript::SetUp(engine::Ref<ChatPopupScript> self) {
    for (int i = 0; i < 4; ++i) {
        co_await engine::NextFrame{};
    }
    ChatPopupScript* me = self.Get();
    if (me == nullptr) {
        co_return;
    }
    Bind(me->closeButton, [self] {
        if (auto* s = self.Get()) {
            s->ClosePopup();
        }
    });
    Bind(me->sendMessageButton, [self] {
        if (auto* s = self.Get()) {
            s->SendMessage();
        }
    });
    Bind(me->actionsGOBtn, [self] {
        if (auto* s = self.Get()) {
            s->HideActions();
        }
    });
    // Builds the action for one tab; it holds a reference to the window, not a plain pointer,
    // because the tab group keeps it for later clicks.
    auto room = [self](CHAT_TAB tab) {
        return [self, tab] {
            if (auto* s = self.Get()) {
                s->ShowRoom(tab);
            }
        };
    };
    if (auto* tabs = me->tabScript.Get()) {
        tabs->SetOnTabClickedActions({{0, room(CHAT_TAB::GLOBAL)}, {1, room(CHAT_TAB::PROV)}}, 0, true);
    } else {
        // Without a tab group there is nothing to pick a room, so the global one is opened
        // directly.
        me->ShowRoom(CHAT_TAB::GLOBAL);
    }
    // Sent after the room set-up because OnUpdateChat adds no lines while currentTab is NONE.
    ChatBuffer::UpdateChat();
}

void ChatPopupScript::InitItems(const std::shared_ptr<ChatView>& view) {
    currentView = view;  // the rooms come from the caches, not from the record
}

// The first press closes an open line menu, and the window closes only when no menu is shown.
void ChatPopupScript::OnBackButton() {
    if (Scroll::IsShown(actionsGO)) {
        HideActions();
        return;
    }
    ClosePopup();
}

void ChatPopupScript::ShowInput() {
    if (auto* input = inputField.Get()) {
        // Hidden only in the province room while that chat is unavailable. The flag starts as
        // false, so the province room has no input until a push reports it available.
        input->gameObject()->SetActive(currentTab != CHAT_TAB::PROV || provinceChatAvailable);
    }
}

// Empties the list before switching, so lines of the old room are not left under the new tab. The
// tab's numeric value doubles as the cache index, which ties the order of CHAT_TAB to the caches.
void ChatPopupScript::ShowRoom(CHAT_TAB tab) {
    ChatScroll* list = scroll.Get();
    if (list != nullptr) {
        list->SetItemCount(0);
    }
    currentTab = tab;
    ShowInput();
    if (list != nullptr) {
        list->SetMessages(DataScript::GetChatCache(static_cast<int>(tab)).items());
    }
}

// The player counts and the province flag are taken from every non-null push, whichever room it is
// for. Lines are appended only for the room shown; those of the other room appear when ShowRoom
// next reads its cache.
void ChatPopupScript::OnUpdateChat(const std::shared_ptr<UpdateChatView>& view) {
    if (!view) {
        engine::Log::Error("Null view!");
        return;
    }
    if (auto* global = globalAmountText.Get()) {
        global->SetText(Amount(view->globalChatUsersAmount));
    }
    if (auto* province = provinceAmountText.Get()) {
        province->SetText(Amount(view->provChatUsersAmount));
    }
    provinceChatAvailable = view->provinceChatAvailable;
    if (currentTab != CHAT_TAB::NONE && currentTab == view->chatTab) {
        if (auto* list = scroll.Get()) {
            list->AddNewMessages(view->messages);
        }
    }
    ShowInput();
}

void ChatPopupScript::OnMuteUser(std::int64_t /*userId*/) {
    // the data store has dropped the user's lines from both caches already
    if (currentTab != CHAT_TAB::NONE) {
        ShowRoom(currentTab);
    }
}

// The typed line is not added to the list here. Empty input sends nothing, and the box is cleared
// in both cases.
void ChatPopupScript::SendMessage() {
    engine::ui::InputField* input = inputField.Get();
    if (input == nullptr) {
        return;
    }
    const std::string text = input->text();
    if (!text.empty()) {
        if (auto* test = testText.Get()) {
            test->SetText(test->text() + "\n " + text);
        }
        ChatBuffer::SendMessage(currentTab, text);
    }
    input->SetText("");
}

void ChatPopupScript::HideActions() {
    Scroll::SetActive(actionsGO, false);
}

void ChatPopupScript::OpenActions(const ChatItemPreview& view) {
    Scroll::SetActive(actionsGO, true);
    const engine::Ref<ChatPopupScript> self(this);
    const std::int64_t userId = view.userView ? view.userView->userId : -1;
    // Wraps a request so that the menu closes after it. The request itself does not depend on the
    // window, which is looked up again only for the closing.
    auto then = [self](std::function<void()> request) {
        return [self, request = std::move(request)] {
            request();
            if (auto* me = self.Get()) {
                me->HideActions();
            }
        };
    };
    // Rebuilt on each opening, since the actions carry the tapped line and its author; buttons
    // left from the previous opening would act on another player.
    const std::map<int, std::function<void()>> actions{
        {REPLY,
         [self, view] {
             if (auto* me = self.Get()) {
                 me->AddNickName(view);
             }
         }},
        {ADD_FRIEND, then([userId] { UserBuffer::AddFriend(userId); })},
        {IGNORE, then([userId] { ChatBuffer::Mute(userId); })},
        {COMPLAIN, then([view] { ChatBuffer::Complaint(view); })},
    };
    for (const auto& [index, action] : actions) {
        // A template may list fewer buttons than there are actions: with three, COMPLAIN at index
        // 3 is simply not bound.
        if (std::size_t(index) < actionButtons.size()) {
            Bind(actionButtons[std::size_t(index)], action);
        }
    }
}

void ChatPopupScript::AddNickName(const ChatItemPreview& view) {
    engine::ui::InputField* input = inputField.Get();
    if (input != nullptr && view.userView) {
        const std::string& name = view.userView->userName;
        const std::string& current = input->text();
        // Tests whether the input already starts with the name. For a player called Ann, "hello"
        // becomes "Ann, hello", and a second tap leaves it unchanged.
        if (current.rfind(name, 0) != 0) {
            input->SetText(name + ", " + current);
        }
    }
    HideActions();
}

}  // namespace Chat
