/*
 * Runs the profile window and the rename window it opens. InitItems spreads a profile view over
 * the window's parts and then broadcasts UPDATE_PROFILE, which also closes an open rename window.
 * Friend and rename replies arrive over Messenger and open child windows from templates. While the
 * friend list is open, the profile stops listening for friend replies, and it starts again when
 * the list closes.
 */
#include "communication/profile/ProfileScript.hpp"

#include "communication/profile/FriendsScript.hpp"
#include "communication/profile/ProfileEvents.hpp"
#include "communication/profile/ProfileUi.hpp"
#include "core/bus/Messenger.hpp"
#include "core/state/UserBuffer.hpp"
#include "core/state/UserCommand.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/Template.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/InputField.hpp"

namespace Profile {

void ProfileScript::DescribeFields(engine::FieldList<ProfileScript>& f) {
    using S = ProfileScript;
    f.Field("parentImg", &S::parentImg)
        .Field("userInfo", &S::userInfo)
        .Field("avatarScript", &S::avatarScript)
        .Field("userSocial", &S::userSocial)
        .Field("buttons", &S::buttons)
        .Field("closeBtn", &S::closeBtn)
        .Field("friendsPrefab", &S::friendsPrefab)
        .Field("renamePrefab", &S::renamePrefab);
}

void ProfileScript::Awake() {
    // Both handlers are kept as members because ListenForFriends must give RemoveListener the same
    // ones it gave AddListener.
    onFriends_ = [this](const std::shared_ptr<FriendsView>& view) { OpenFriends(view); };
    onFriendChange_ = [this](bool success) { ReloadOnSuccess(success); };
    ListenForFriends(true);
    engine::SceneObject* owner = gameObject();
    // An open friend list handles GET_FRIENDS itself. If the profile kept listening, each refresh
    // of the list would open another window on top.
    Messenger<bool>::AddListener(
        USER_EVENT::FRIEND_WINDOW,
        [this](bool open) {
            friendsWindowOpen_ = open;
            ListenForFriends(!open);
        },
        owner);
    Messenger<std::shared_ptr<RenameView>>::AddListener(
        USER_COMMAND::GET_RENAME_VIEW, [this](const std::shared_ptr<RenameView>& view) { OpenRename(view); }, owner);
    Messenger<>::AddListener(USER_EVENT::UPDATE_PROFILE, [] {}, owner);
    Ui::Bind(closeBtn.Get(), [this] { ClosePopup(); });
}

// Adds or removes the three friend listeners as one group. The listening_ check makes repeated
// calls harmless; without it, two calls with true would register the handlers twice and one reply
// would open two windows.
void ProfileScript::ListenForFriends(bool listen) {
    if (listen == listening_) {
        return;
    }
    listening_ = listen;
    if (listen) {
        engine::SceneObject* owner = gameObject();
        Messenger<std::shared_ptr<FriendsView>>::AddListener(USER_COMMAND::GET_FRIENDS, onFriends_, owner);
        Messenger<bool>::AddListener(USER_COMMAND::ADD_FRIEND, onFriendChange_, owner);
        Messenger<bool>::AddListener(USER_COMMAND::DELETE_FRIEND, onFriendChange_, owner);
    } else {
        Messenger<std::shared_ptr<FriendsView>>::RemoveListener(USER_COMMAND::GET_FRIENDS, onFriends_);
        Messenger<bool>::RemoveListener(USER_COMMAND::ADD_FRIEND, onFriendChange_);
        Messenger<bool>::RemoveListener(USER_COMMAND::DELETE_FRIEND, onFriendChange_);
    }
}

// A friend added or removed changes the buttons of this profile, so the view is requested again; a
// failed change leaves it as it is.
void ProfileScript::ReloadOnSuccess(bool success) {
    if (success) {
        UserBuffer::GetUserProfile(userId);
    }
}

// A null view is stored but leaves the parts and userId as they were, and nothing is broadcast.
void ProfileScript::InitItems(const std::shared_ptr<UserProfileView>& view) {
    currentView = view;
    if (!view) {
        return;
    }
    userId = view->userView.userId;
    if (auto* info = userInfo.Get()) {
        info->InitItems(view->userView, view->accountLevel, view->rankView, view->myAccount);
    }
    if (auto* picture = avatarScript.Get()) {
        picture->InitItems(view->userView);
    }
    if (auto* social = userSocial.Get()) {
        // Only BIND_TYPE::FB counts as bound; with any other value the player's own profile offers
        // the sign-in.
        social->InitItems(view->myAccount, view->bindType == BIND_TYPE::FB);
    }
    if (auto* row = buttons.Get()) {
        row->InitItems(userId, view->myAccount, view->friend_);
    }
    // Sent last, when the parts already show the new data. RenameScript closes on it, so a profile
    // reload after a rename also ends that window.
    Messenger<>::Broadcast(USER_EVENT::UPDATE_PROFILE);
}

// Runs when a GET_FRIENDS reply comes while no friend list is open.
void ProfileScript::OpenFriends(const std::shared_ptr<FriendsView>& view) {
    if (!friendsPrefab) {
        engine::Log::Error("Profile without a friends window template");
        return;
    }
    if (auto* window = engine::TemplateLoader::Instantiate(*friendsPrefab, gameObject())) {
        if (auto* friends = window->GetComponent<FriendsScript>()) {
            // The view is passed by hand because its message came before this window existed, so
            // the window's own listener could not have received it.
            friends->InitItems(view);
        }
    }
}

void ProfileScript::OpenRename(const std::shared_ptr<RenameView>& view) {
    if (!renamePrefab) {
        engine::Log::Error("Profile without a rename window template");
        return;
    }
    if (auto* image = parentImg.Get()) {
        // The colour is saved before the background is hidden. Only the alpha is set to 0, and
        // RestoreBackground later puts the whole saved colour back.
        parentImgColor = image->color();
        engine::Color clear = parentImgColor;
        clear.a = 0;
        image->SetColor(clear);
    }
    if (auto* window = engine::TemplateLoader::Instantiate(*renamePrefab, gameObject())) {
        if (auto* rename = window->GetComponent<RenameScript>()) {
            // The rename window needs this link to restore the background when it is destroyed.
            rename->parentScript = this;
            rename->InitItems(view);
        }
    }
}

void ProfileScript::RestoreBackground() {
    if (auto* image = parentImg.Get()) {
        image->SetColor(parentImgColor);
    }
}

void RenameScript::DescribeFields(engine::FieldList<RenameScript>& f) {
    using S = RenameScript;
    f.Field("newName", &S::newName)
        .Field("paidRenameParent", &S::paidRenameParent)
        .Field("paidRenameIcon", &S::paidRenameIcon)
        .Field("paidRenameCost", &S::paidRenameCost)
        .Field("freeRename", &S::freeRename)
        .Field("error", &S::error)
        .Field("renameButton", &S::renameButton)
        .Field("closeButton", &S::closeButton);
}

void RenameScript::Awake() {
    engine::SceneObject* owner = gameObject();
    // The reply to a name change refills this same window, so a refused name shows its error here
    // and the player can try again.
    Messenger<std::shared_ptr<RenameView>>::AddListener(
        USER_COMMAND::CHANGE_NICK, [this](const std::shared_ptr<RenameView>& view) { InitItems(view); }, owner);
    Messenger<>::AddListener(USER_EVENT::UPDATE_PROFILE, [this] { Close(); }, owner);
    Ui::Bind(renameButton.Get(), [this] { Rename(); });
    Ui::Bind(closeButton.Get(), [this] { Close(); });
}

void RenameScript::InitItems(const std::shared_ptr<RenameView>& view) {
    if (!view) {
        return;
    }
    // A missing cost means the rename is free. A cost with value 50 shows the paid block with "50"
    // and hides the free one.
    const bool paid = view->cost.has_value();
    Ui::SetActive(freeRename.Get(), !paid);
    Ui::SetActive(paidRenameParent.Get(), paid);
    if (paid) {
        if (paidRenameIcon && !view->cost->url.empty()) {
            paidRenameIcon->SetUrl(view->cost->url);
        }
        Ui::SetText(paidRenameCost.Get(), std::to_string(view->cost->value));
    }
    Ui::SetActive(error.Get(), !view->error.empty());
    // The text is written even when it is empty, which clears the message of an earlier attempt.
    Ui::SetText(error.Get(), view->error);
}

// The name is sent just as typed, or empty without an input field; an error comes back in the
// CHANGE_NICK view.
void RenameScript::Rename() { UserBuffer::ChangeNick(newName ? newName->text() : std::string()); }

void RenameScript::Close() { engine::Object::Destroy(gameObject()); }

// Restoring the background here rather than in Close covers every way the window can be destroyed.
// The test covers a window that was given no profile.
void RenameScript::OnDestroy() {
    if (auto* profile = parentScript.Get()) {
        profile->RestoreBackground();
    }
}

}  // namespace Profile
