/*
 * Ties the profile components' names to their classes so that templates can create them by name.
 */
#include "communication/profile/ProfileComponentTypes.hpp"

#include "communication/profile/FriendsScript.hpp"
#include "communication/profile/ProfileParts.hpp"
#include "communication/profile/ProfileScript.hpp"
#include "communication/profile/UserButtonsScript.hpp"
#include "engine/templates/ComponentRegistry.hpp"

void ProfileComponentTypes::Register() {
    using engine::ComponentRegistry;
    using namespace Profile;
    // Where a class returns its name from TypeName(), as FriendsScript and UserInfoScript do, the
    // string here is the same, so a rename has to change both. A new profile component needs its
    // own line here before a template can use it.
    ComponentRegistry::Register<ProfileScript>("Profile::ProfileScript");
    ComponentRegistry::Register<UserInfoScript>("Profile::UserInfoScript");
    ComponentRegistry::Register<UserAvatarScript>("Profile::UserAvatarScript");
    ComponentRegistry::Register<UserSocialScript>("Profile::UserSocialScript");
    ComponentRegistry::Register<UserButtonsScript>("Profile::UserButtonsScript");
    ComponentRegistry::Register<SingleUserButtonScript>("Profile::SingleUserButtonScript");
    ComponentRegistry::Register<FriendsScript>("Profile::FriendsScript");
    ComponentRegistry::Register<FriendSearchScript>("Profile::FriendSearchScript");
    ComponentRegistry::Register<SingleFriendItem>("Profile::SingleFriendItem");
    ComponentRegistry::Register<RenameScript>("Profile::RenameScript");
}
