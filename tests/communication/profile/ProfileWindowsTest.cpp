// The profile window on its real templates: what each kind of profile shows, the friends and search
// windows and who reloads what after a friend change, renaming, and the badge buttons.
#include "communication/profile/FriendsScript.hpp"
#include "communication/profile/ProfileComponentTypes.hpp"
#include "communication/profile/ProfileScript.hpp"
#include "communication/profile/UserButtonsScript.hpp"
#include "core/state/UserBuffer.hpp"
#include "core/state/UserCommand.hpp"
#include "framework/notifications/UINotificationsManager.hpp"
#include "tests/base/popups/BuildingPopupsFixture.hpp"

namespace ProfileTests {
namespace {

using BuildingPopupsTest::Sent;
using namespace Profile;

// Builds a profile with just enough data for the window. Own account, friendship, VIP level and
// binding decide what is shown and vary by test; the account level and rank are fixed filler.
std::shared_ptr<UserProfileView> ProfileOf(std::int64_t id, bool mine, bool isFriend, int vip, Profile::BIND_TYPE bind = Profile::BIND_TYPE::NO) {
    auto view = std::make_shared<UserProfileView>();
    view->prefabUrl = "ab%localbundle%popup%1#Profile";
    view->userView.userId = id;
    view->userView.userName = "Player" + std::to_string(id);
    view->userView.vipLevel = vip;
    view->accountLevel = 12;
    view->rankView.rankName = "Knight";
    view->myAccount = mine;
    view->friend_ = isFriend;
    view->bindType = bind;
    return view;
}

class ProfileWindowsTest : public BuildingPopupsTest::BuildingPopupsFixture {
protected:
    void SetUp() override {
        BuildingPopupsFixture::SetUp();
        // The templates name these components, so they have to be known before a test opens the
        // first window.
        ProfileComponentTypes::Register();
        library->AddSprite("profile_avatar", engine::Sprite::FromTexture(std::make_shared<engine::Texture>(64, 64, "a")));
    }
    void TearDown() override {
        // The registrations are cleared through a static call and are not tied to this buffer
        // object, so without this they would carry over into the next test.
        UserBuffer::ClearRegistrations();
        BuildingPopupsFixture::TearDown();
    }
    ProfileScript* Open(std::shared_ptr<UserProfileView> view) {
        auto* window = Show<ProfileScript>(std::move(view));
        EXPECT_NE(window, nullptr) << LogText();
        // Drops whatever was sent while the window opened, so that each test sees only the
        // requests it causes itself.
        TakeSent();
        return window;
    }
    void Receive(USER_COMMAND command, const std::string& data) {
        buffer.ExecuteCommand(static_cast<int>(command), data);
        // One frame lets the windows act on the reply before the test reads them.
        Frame(0.016);
    }
    // Keeps only the command numbers, in the order sent, and empties the list, so each check
    // covers just the step before it.
    std::vector<int> SentCommands() {
        std::vector<int> out;
        for (const auto& s : TakeSent()) {
            out.push_back(s.command);
        }
        return out;
    }
    // The types follow the order on screen. Children already destroyed but not yet removed are
    // skipped, or old buttons would be counted with the new ones.
    static std::vector<USER_BUTTON_TYPE> Buttons(ProfileScript* window) {
        std::vector<USER_BUTTON_TYPE> types;
        for (auto* child : window->buttons->content->children()) {
            if (child->IsAlive()) {
                types.push_back(child->GetComponent<SingleUserButtonScript>()->currentView.buttonType);
            }
        }
        return types;
    }
    // Null when the profile has no button of this type.
    static SingleUserButtonScript* ButtonOf(ProfileScript* window, USER_BUTTON_TYPE type) {
        for (auto* child : window->buttons->content->children()) {
            auto* button = child->IsAlive() ? child->GetComponent<SingleUserButtonScript>() : nullptr;
            if (button != nullptr && button->currentView.buttonType == type) {
                return button;
            }
        }
        return nullptr;
    }
    template <class T>
    T* Child(ProfileScript* window) {
        // Looks at direct children only, which is where the profile puts the windows it opens.
        // Null means that the window is not there or has been destroyed.
        for (auto* child : window->gameObject()->children()) {
            if (child->IsAlive()) {
                if (auto* found = child->GetComponent<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    static bool Shown(const engine::SceneObject* o) { return o != nullptr && o->activeInHierarchy(); }
    template <class C>
    static bool Shown(const engine::Ref<C>& c) {
        return c && c->gameObject()->activeInHierarchy();
    }

    UserBuffer buffer;
};

TEST_F(ProfileWindowsTest, EachKindOfProfileShowsItsOwnButtonsAndMarks) {
    struct Case {
        const char* name;
        bool mine, isFriend;
        int vip;
        Profile::BIND_TYPE bind;
        USER_BUTTON_TYPE second;
        bool changeName, signIn, connected;
        const char* vipText;
    };
    // The friend is bound like the second own profile yet shows neither sign-in nor the connected
    // mark: both belong to the player's own account. VIP level 0 hides the VIP mark entirely,
    // which the null text stands for.
    const Case cases[] = {
        {"own, not bound", true, false, 0, Profile::BIND_TYPE::NO, USER_BUTTON_TYPE::SETTINGS, true, true, false, nullptr},
        {"own, bound", true, false, 3, Profile::BIND_TYPE::FB, USER_BUTTON_TYPE::SETTINGS, true, false, true, "VIP : 3"},
        {"friend", false, true, 3, Profile::BIND_TYPE::FB, USER_BUTTON_TYPE::REMOVE_FRIEND, false, false, false, "VIP : 3"},
        {"stranger", false, false, 0, Profile::BIND_TYPE::NO, USER_BUTTON_TYPE::ADD_FRIEND, false, false, false, nullptr},
    };
    for (const auto& c : cases) {
        auto* window = Open(ProfileOf(42, c.mine, c.isFriend, c.vip, c.bind));
        ASSERT_NE(window, nullptr) << c.name;
        const auto buttons = Buttons(window);
        ASSERT_GE(buttons.size(), 2u) << c.name;
        // The second button is the one that differs by kind: settings for oneself, remove for a
        // friend, add for a stranger.
        EXPECT_EQ(buttons[1], c.second) << c.name;
        EXPECT_EQ(Shown(window->userInfo->changeName), c.changeName) << c.name;
        EXPECT_EQ(Shown(window->userSocial->socialSignIn), c.signIn) << c.name;
        EXPECT_EQ(Shown(window->userSocial->socialConnected.Get()), c.connected) << c.name;
        EXPECT_EQ(Shown(window->avatarScript->vipParent.Get()), c.vipText != nullptr) << c.name;
        if (c.vipText) {
            EXPECT_EQ(window->avatarScript->vipDesc->Text(), c.vipText);
        }
        EXPECT_EQ(window->userInfo->userId->Text(), "ID: 42");
        // The window is closed and the queue settled before the next round, so that each case
        // opens its profile from the start.
        window->ClosePopup();
        Settle();
    }
}

// Follows one profile through the friends list, a removal, the search and an addition. The numbers
// are the requests that matter: 1023 loads the friends, 1024 removes one, 1025 searches and 1022
// reloads the profile.
TEST_F(ProfileWindowsTest, FriendChangesReloadWhoeverListensForThem) {
    auto* window = Open(ProfileOf(1001, true, false, 0));
    ASSERT_NE(window, nullptr);
    ButtonOf(window, USER_BUTTON_TYPE::FRIENDS)->button->InvokeAction();
    EXPECT_EQ(SentCommands(), std::vector<int>{1023});
    // The profile creates the friends window only when the list arrives, not at the press of the
    // button.
    Receive(USER_COMMAND::GET_FRIENDS,
            R"({"friends":[{"userView":{"userId":7,"userName":"Ragna","vipLevel":3},"friend":true}]})");
    auto* friends = Child<FriendsScript>(window);
    ASSERT_NE(friends, nullptr) << LogText();
    EXPECT_TRUE(window->friendsWindowOpen());
    ASSERT_EQ(friends->content->children().size(), 1u);
    auto* row = friends->content->children()[0]->GetComponent<SingleFriendItem>();
    EXPECT_EQ(row->vipDesc->Text(), "VIP:3");
    // A row offers just one of the two actions, chosen by whether the player is already a friend.
    EXPECT_TRUE(Shown(row->removeFriend));
    EXPECT_FALSE(Shown(row->addFriend));

    // removed in the friends window: only the list comes again, and it replaces the open one
    row->RemoveFriend();
    EXPECT_EQ(SentCommands(), std::vector<int>{1024});
    // The removal is confirmed first and the list is asked for afterwards. There is no 1022 here,
    // so the profile behind the window is not reloaded.
    Receive(USER_COMMAND::DELETE_FRIEND, "true");
    EXPECT_EQ(SentCommands(), std::vector<int>{1023});
    Receive(USER_COMMAND::GET_FRIENDS, R"({"friends":[]})");
    Frame(0.016);
    // The same object as before: the new list fills the open window instead of placing a second
    // one on top.
    EXPECT_EQ(Child<FriendsScript>(window), friends);
    EXPECT_TRUE(Shown(friends->emptyFriends.Get()));

    // in the search, a found player is added: the search runs again and the profile reloads
    friends->FindFriends();
    Frame(0.016);
    auto* search = Child<FriendSearchScript>(window);
    ASSERT_NE(search, nullptr);
    // The search takes the place of the friends window, and the profile must know that, because
    // the open window decides what is reloaded later.
    EXPECT_FALSE(window->friendsWindowOpen());
    search->searchField->SetText("Bj");
    search->Find();
    // The search text is sent as a JSON string, so its quotes are part of the payload.
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{1, 1025, "\"Bj\""}}));
    Receive(USER_COMMAND::SEARCH_USER,
            R"({"friends":[{"userView":{"userId":9,"userName":"Bjorn"},"search":true},)"
            R"({"userView":{"userId":7,"userName":"Ragna"},"search":true,"friend":true}]})");
    ASSERT_EQ(search->content->children().size(), 2u);
    auto* stranger = search->content->children()[0]->GetComponent<SingleFriendItem>();
    // The second player is already a friend, so the row shows that status where the first one has
    // the button to add.
    auto* known = search->content->children()[1]->GetComponent<SingleFriendItem>();
    EXPECT_TRUE(Shown(stranger->addFriend));
    EXPECT_TRUE(Shown(known->friendStatus.Get()));
    EXPECT_FALSE(Shown(known->messages));
    stranger->AddFriend();
    // Removes the request to add from the list, leaving only what the confirmation below triggers.
    TakeSent();
    Receive(USER_COMMAND::ADD_FRIEND, "true");
    // The order counts: first the search, so that its rows show the new friend, then the profile.
    EXPECT_EQ(SentCommands(), (std::vector<int>{1025, 1022}));

    // a refused search shows its text and no rows
    Receive(USER_COMMAND::SEARCH_USER, R"({"friends":[{"userView":{"userId":9}}],"error":"Nobody"})");
    Frame(0.016);
    EXPECT_EQ(search->content->children().size(), 0u);
    EXPECT_EQ(search->error->Text(), "Nobody");
    // a failed change reloads nothing
    Receive(USER_COMMAND::ADD_FRIEND, "false");
    // The search request is sent here too; what is absent after the refusal is 1022, the reload of
    // the profile.
    EXPECT_EQ(SentCommands(), std::vector<int>{1025});
}

TEST_F(ProfileWindowsTest, RenameWindowHidesTheBackgroundUntilTheNewProfileCloses_it) {
    auto* window = Open(ProfileOf(1001, true, false, 0));
    ASSERT_NE(window, nullptr);
    // Kept for the end, when the background has to return to exactly this colour.
    const engine::Color before = window->parentImg->color();
    window->userInfo->changeName->InvokeAction();
    EXPECT_EQ(SentCommands(), std::vector<int>{1027});
    // The rename window opens only with this reply, because it needs the price. A price that is
    // present brings up the paid part with its amount.
    Receive(USER_COMMAND::GET_RENAME_VIEW, R"({"cost":{"stuffType":1,"value":50,"url":"gold"}})");
    auto* rename = Child<RenameScript>(window);
    ASSERT_NE(rename, nullptr) << LogText();
    // The background is made transparent rather than switched off, so the rename window, a child
    // of the profile, stays visible.
    EXPECT_EQ(window->parentImg->color().a, 0.0F);
    EXPECT_TRUE(Shown(rename->paidRenameParent.Get()));
    EXPECT_EQ(rename->paidRenameCost->Text(), "50");
    EXPECT_FALSE(Shown(rename->error));

    rename->newName->SetText("Ragnar");
    rename->Rename();
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{1, 1028, "\"Ragnar\""}}));
    // A refusal leaves the window open with the reason shown, so another name can be tried.
    Receive(USER_COMMAND::CHANGE_NICK, R"({"error":"Taken"})");
    EXPECT_TRUE(Shown(rename->error));
    EXPECT_EQ(rename->error->Text(), "Taken");

    // A successful rename is answered with a whole new profile, which comes through the popup
    // queue like any other view.
    auto renamed = ProfileOf(1001, true, false, 0);
    renamed->userView.userName = "Ragnar";
    Messenger<std::shared_ptr<PopupView>>::Broadcast(POPUP_EVENT::ADD_POPUP_TO_QUEUE, renamed);
    Settle();
    Frame(0.016);
    // The profile already on screen takes the new view: the pointer from the start still serves,
    // the rename window is gone and the new name is shown.
    EXPECT_EQ(Child<RenameScript>(window), nullptr);
    EXPECT_EQ(window->parentImg->color(), before);
    EXPECT_EQ(window->userInfo->userName->Text(), "Ragnar");
}

TEST_F(ProfileWindowsTest, BadgeButtonsResetTheirCountAndAskForTheCountsAgain) {
    // The counts are in the cache before the profile opens, since its buttons read them when they
    // are built.
    auto* badges = managers->AddComponent<UINotificationsManager>();
    badges->notificationsCache[NOTIFICATION_TYPE::NEWS] = 2;
    // A count of zero is set on purpose: an entry that exists but is empty must not show a badge.
    badges->notificationsCache[NOTIFICATION_TYPE::SUPPORT] = 0;
    auto* window = Open(ProfileOf(1001, true, false, 0));
    ASSERT_NE(window, nullptr);
    auto* news = ButtonOf(window, USER_BUTTON_TYPE::NEWS);
    auto* support = ButtonOf(window, USER_BUTTON_TYPE::SUPPORT);
    ASSERT_TRUE(news && support);
    EXPECT_TRUE(Shown(news->alertIconGO.Get()));
    EXPECT_FALSE(Shown(support->alertIconGO.Get()));
    news->button->InvokeAction();
    // The badge goes at the press itself, without waiting for a reply.
    EXPECT_FALSE(Shown(news->alertIconGO.Get()));
    EXPECT_EQ(badges->GetNotificationsCount(NOTIFICATION_TYPE::NEWS), 0);
    const auto commands = SentCommands();
    // The press may send other requests too, so 1031, which asks for the counts, is looked for
    // among them instead of being compared with the whole list.
    EXPECT_NE(std::find(commands.begin(), commands.end(), 1031), commands.end());
}

}  // namespace
}  // namespace ProfileTests
