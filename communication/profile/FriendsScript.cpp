/*
 * Fills the friend list, the player search and the rows they share. Neither window edits its rows:
 * buttons send requests through UserBuffer, and the replies come back over Messenger and rebuild
 * the list in InitItems. The windows take turns, since opening the search closes the friend list,
 * and closing the search requests the friends again. FRIEND_WINDOW messages tell the profile
 * window when the friend list is open, which decides who handles the GET_FRIENDS reply.
 */
#include "communication/profile/FriendsScript.hpp"

#include "communication/profile/ProfileEvents.hpp"
#include "communication/profile/ProfileUi.hpp"
#include "core/bus/Messenger.hpp"
#include "core/state/UserBuffer.hpp"
#include "core/state/UserCommand.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/Template.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "framework/hud/UIButtonsScript.hpp"
#include "framework/layout/TransformUtils.hpp"

#include <fmt/format.h>

#include <vector>

namespace Profile {

void SingleFriendItem::DescribeFields(engine::FieldList<SingleFriendItem>& f) {
    using S = SingleFriendItem;
    f.Field("avatar", &S::avatar)
        .Field("name", &S::name)
        .Field("vipParent", &S::vipParent)
        .Field("vipDesc", &S::vipDesc)
        .Field("messages", &S::messages)
        .Field("addFriend", &S::addFriend)
        .Field("removeFriend", &S::removeFriend)
        .Field("friendStatus", &S::friendStatus);
}

// One row serves both windows, and view.search picks its controls. A friend list row shows the
// message and remove buttons; a search row shows the friend mark if the player is already a
// friend, otherwise the add button.
void SingleFriendItem::InitItems(SingleFriendView view) {
    const auto& user = view.userView;
    userId = user.userId;
    // An empty address leaves the avatar as the template has it.
    if (avatar && !user.avatarUrl.empty()) {
        avatar->SetUrl(user.avatarUrl);
    }
    Ui::SetText(name.Get(), user.userName);
    Ui::SetActive(vipParent.Get(), user.vipLevel > 0);
    // Level 3 gives "VIP:3"; at level 0 the badge is hidden and its text is left alone.
    if (user.vipLevel > 0) {
        Ui::SetText(vipDesc.Get(), fmt::format(VIP_TEMPLATE, user.vipLevel));
    }
    Ui::SetActive(messages.Get(), !view.search);
    Ui::SetActive(removeFriend.Get(), !view.search);
    Ui::SetActive(friendStatus.Get(), view.search && view.friend_);
    Ui::SetActive(addFriend.Get(), view.search && !view.friend_);
    Ui::Bind(messages.Get(), [this] { Messages(); });
    Ui::Bind(addFriend.Get(), [this] { AddFriend(); });
    Ui::Bind(removeFriend.Get(), [this] { RemoveFriend(); });
}

void SingleFriendItem::AddFriend() { UserBuffer::AddFriend(userId); }
void SingleFriendItem::RemoveFriend() { UserBuffer::DeleteFriend(userId); }
void SingleFriendItem::Messages() {
    // The lookup may give no action for this player, and then the tap does nothing.
    if (const auto action = UIButtonsScript::GetButtonAction(UIButtonsScript::BUTTON_TYPE::MAIL, userId, nullptr)) {
        (*action)();
    }
}

void FriendsScript::DescribeFields(engine::FieldList<FriendsScript>& f) {
    using S = FriendsScript;
    f.Field("content", &S::content)
        .Field("emptyFriends", &S::emptyFriends)
        .Field("friendPrefab", &S::friendPrefab)
        .Field("friendsSearchPrefab", &S::friendsSearchPrefab)
        .Field("findButton", &S::findButton)
        .Field("closeButton", &S::closeButton);
}

void FriendsScript::Awake() {
    engine::SceneObject* owner = gameObject();
    Messenger<std::shared_ptr<FriendsView>>::AddListener(
        USER_COMMAND::GET_FRIENDS, [this](const std::shared_ptr<FriendsView>& view) { InitItems(view); }, owner);
    // The result flag is ignored: success or failure, the list is requested again and the
    // GET_FRIENDS reply redraws it.
    Messenger<bool>::AddListener(USER_COMMAND::DELETE_FRIEND, [](bool) { UserBuffer::GetFriends(); }, owner);
    Ui::Bind(findButton.Get(), [this] { FindFriends(); });
    Ui::Bind(closeButton.Get(), [this] { Close(); });
    // On this message ProfileScript stops listening for GET_FRIENDS, so a reply refreshes this
    // window instead of opening a second one.
    Messenger<bool>::Broadcast(USER_EVENT::FRIEND_WINDOW, true);
}

void FriendsScript::InitItems(std::shared_ptr<FriendsView> view) {
    // A null view counts as an empty list. The empty vector is a named local so that the reference
    // below stays valid to the end of the method.
    const std::vector<SingleFriendView> none;
    const auto& friends = view ? view->friends : none;
    if (friendPrefab) {
        TransformUtils::InstantiateItems<SingleFriendView>(content.Get(), *friendPrefab, friends, true);
    }
    Ui::SetActive(emptyFriends.Get(), friends.empty());
}

// Replaces this window with the search. This window closes even when there is no search template.
void FriendsScript::FindFriends() {
    if (friendsSearchPrefab) {
        // The search goes under this window's parent, not under this window, because Close below
        // destroys this object.
        if (auto* search = engine::TemplateLoader::Instantiate(*friendsSearchPrefab, gameObject()->parent())) {
            if (auto* script = search->GetComponent<FriendSearchScript>()) {
                // An empty view clears the results and hides the error line until the first search
                // is made.
                script->InitItems(std::make_shared<FriendsView>());
            }
        }
    }
    Close();
}

void FriendsScript::Close() {
    // Hands friend replies back to ProfileScript, which needs this to open the window again later.
    Messenger<bool>::Broadcast(USER_EVENT::FRIEND_WINDOW, false);
    engine::Object::Destroy(gameObject());
}

void FriendSearchScript::DescribeFields(engine::FieldList<FriendSearchScript>& f) {
    using S = FriendSearchScript;
    f.Field("content", &S::content)
        .Field("friendPrefab", &S::friendPrefab)
        .Field("searchField", &S::searchField)
        .Field("error", &S::error)
        .Field("findButton", &S::findButton)
        .Field("closeButton", &S::closeButton);
}

void FriendSearchScript::Awake() {
    engine::SceneObject* owner = gameObject();
    Messenger<std::shared_ptr<FriendsView>>::AddListener(
        USER_COMMAND::SEARCH_USER, [this](const std::shared_ptr<FriendsView>& view) { InitItems(view); }, owner);
    // Repeats the last search after an add, so that the row can change from the add button to the
    // friend mark. If nothing was searched yet, the text is empty.
    Messenger<bool>::AddListener(USER_COMMAND::ADD_FRIEND, [this](bool) { UserBuffer::SearchUser(search); }, owner);
    Ui::Bind(findButton.Get(), [this] { Find(); });
    Ui::Bind(closeButton.Get(), [this] { Close(); });
}

// Old rows go first, so a null view or an error never leaves earlier results on screen. With an
// error, only its text is shown, even if the view also holds players.
void FriendSearchScript::InitItems(std::shared_ptr<FriendsView> view) {
    TransformUtils::ClearContainer(content.Get());
    if (!view) {
        return;
    }
    if (view->error.empty()) {
        if (friendPrefab && !view->friends.empty()) {
            TransformUtils::InstantiateItems<SingleFriendView>(content.Get(), *friendPrefab, view->friends, true);
        }
        Ui::SetActive(error.Get(), false);
    } else {
        Ui::SetActive(error.Get(), true);
        Ui::SetText(error.Get(), view->error);
    }
}

void FriendSearchScript::Find() {
    // The text is kept as well as sent, because the ADD_FRIEND listener searches for it again;
    // without a field the search text is empty.
    search = searchField ? searchField->text() : std::string();
    UserBuffer::SearchUser(search);
}

void FriendSearchScript::Close() {
    // The reply to this request makes ProfileScript open the friend list again, as FriendsScript
    // told it to listen when it closed.
    UserBuffer::GetFriends();
    engine::Object::Destroy(gameObject());
}

// Unlike Close, this does not request the friends, so it does not bring the friend list back.
void FriendSearchScript::ClosePopup() { engine::Object::Destroy(gameObject()); }

}  // namespace Profile
