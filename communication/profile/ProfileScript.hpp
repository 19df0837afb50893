#pragma once
// The profile window (USER GET_USER_PROFILE): one player's name, id, level, rank, avatar and the buttons
// for whose profile it is; it opens the friends window and, on the player's own profile, the rename
// window.
#include "communication/profile/ProfileParts.hpp"
#include "communication/profile/UserButtonsScript.hpp"
#include "core/bus/Messenger.hpp"
#include "core/records/FriendsView.hpp"
#include "core/records/RenameView.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/popups/records/UserProfileView.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
template <class T>
class FieldList;
class Template;
}  // namespace engine

namespace Profile {

class ProfileScript : public Popup<UserProfileView> {
public:
    engine::Ref<engine::ui::Image> parentImg;
    engine::Ref<UserInfoScript> userInfo;
    engine::Ref<UserAvatarScript> avatarScript;
    engine::Ref<UserSocialScript> userSocial;
    engine::Ref<UserButtonsScript> buttons;
    engine::Ref<SingleActionButton> closeBtn;
    std::shared_ptr<engine::Template> friendsPrefab;
    std::shared_ptr<engine::Template> renamePrefab;
    std::int64_t userId = 0;
    // The background's colour, kept while the rename window is open.
    engine::Color parentImgColor = engine::Color::White();

    void Awake() override;

    using Popup::InitItems;
    void InitItems(const std::shared_ptr<UserProfileView>& view) override;
    // The rename window went.
    void RestoreBackground();
    bool friendsWindowOpen() const { return friendsWindowOpen_; }

    std::string TypeName() const override { return "Profile::ProfileScript"; }
    static void DescribeFields(engine::FieldList<ProfileScript>& f);

private:
    void ListenForFriends(bool listen);
    void OpenFriends(const std::shared_ptr<FriendsView>& view);
    void OpenRename(const std::shared_ptr<RenameView>& view);
    void ReloadOnSuccess(bool success);

    bool friendsWindowOpen_ = false;
    bool listening_ = false;
    // Kept to be removed again while the friends window is open.
    Messenger<std::shared_ptr<FriendsView>>::Handler onFriends_;
    Messenger<bool>::Handler onFriendChange_;
};

class RenameScript : public engine::Component {
public:
    engine::Ref<engine::ui::InputField> newName;
    engine::Ref<engine::SceneObject> paidRenameParent;
    engine::Ref<ComponentSpriteScript> paidRenameIcon;
    engine::Ref<AbstractText> paidRenameCost;
    engine::Ref<engine::SceneObject> freeRename;
    engine::Ref<AbstractText> error;
    engine::Ref<SingleActionButton> renameButton;
    engine::Ref<SingleActionButton> closeButton;
    engine::Ref<ProfileScript> parentScript;

    void Awake() override;
    void OnDestroy() override;
    void InitItems(const std::shared_ptr<RenameView>& view);
    void Rename();
    void Close();

    std::string TypeName() const override { return "Profile::RenameScript"; }
    static void DescribeFields(engine::FieldList<RenameScript>& f);
};

}  // namespace Profile
