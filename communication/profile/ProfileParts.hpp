#pragma once
// The parts of the profile window: the player's info line, the avatar with the VIP level, and the
// social-account state of the player's own account.
#include "core/records/SimpleRankView.hpp"
#include "core/records/SimpleUserView.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <memory>
#include <string>

namespace engine {
template <class T>
class FieldList;
class Sprite;
}  // namespace engine

namespace Profile {

class UserInfoScript : public engine::Component {
public:
    // Labels whose format takes one argument (the id, the level).
    engine::Ref<AbstractText> userId;
    engine::Ref<AbstractText> level;
    engine::Ref<AbstractText> userName;
    engine::Ref<SingleActionButton> changeName;
    engine::Ref<ComponentSpriteScript> rankIcon;
    engine::Ref<AbstractText> rankName;

    void Awake() override;
    void InitItems(const SimpleUserView& user, std::int32_t accountLevel, const Rank::SimpleRankView& rank,
                   bool myAccount);
    // Asks for the renaming terms.
    void ChangeNick();

    std::string TypeName() const override { return "Profile::UserInfoScript"; }
    static void DescribeFields(engine::FieldList<UserInfoScript>& f);
};

class UserAvatarScript : public engine::Component {
public:
    engine::Ref<ComponentSpriteScript> avatar;
    std::shared_ptr<engine::Sprite> defaultAvatar;
    engine::Ref<engine::SceneObject> vipParent;
    engine::Ref<AbstractText> vipDesc;
    std::string vipTemplate = "VIP : {0}";

    void Awake() override;
    void InitItems(const SimpleUserView& user);

    std::string TypeName() const override { return "Profile::UserAvatarScript"; }
    static void DescribeFields(engine::FieldList<UserAvatarScript>& f);
};

class UserSocialScript : public engine::Component {
public:
    engine::Ref<SingleActionButton> socialSignIn;
    engine::Ref<engine::SceneObject> socialConnected;

    void Awake() override;
    void InitItems(bool myAccount, bool boundToSocial);
    // Asks for the social-binding offer.
    void SignIn();

    std::string TypeName() const override { return "Profile::UserSocialScript"; }
    static void DescribeFields(engine::FieldList<UserSocialScript>& f);
};

}  // namespace Profile
