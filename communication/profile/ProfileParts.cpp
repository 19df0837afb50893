/*
 * Fills three parts of the profile window with the values ProfileScript passes on from its view:
 * the info line, the avatar and the social state. The parts do not listen for replies. Their
 * buttons only send a request through UserBuffer, and the rename reply, for one, is handled by
 * ProfileScript.
 */
#include "communication/profile/ProfileParts.hpp"

#include "communication/profile/ProfileUi.hpp"
#include "core/state/UserBuffer.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/Image.hpp"

#include <fmt/format.h>

namespace Profile {

void UserInfoScript::DescribeFields(engine::FieldList<UserInfoScript>& f) {
    using S = UserInfoScript;
    f.Field("userId", &S::userId)
        .Field("level", &S::level)
        .Field("userName", &S::userName)
        .Field("changeName", &S::changeName)
        .Field("rankIcon", &S::rankIcon)
        .Field("rankName", &S::rankName);
}

void UserInfoScript::Awake() { Ui::Bind(changeName.Get(), [this] { ChangeNick(); }); }

void UserInfoScript::ChangeNick() { UserBuffer::GetRename(); }

void UserInfoScript::InitItems(const SimpleUserView& user, std::int32_t accountLevel, const Rank::SimpleRankView& rank,
                               bool myAccount) {
    if (auto* id = userId.Get()) {
        // Text passes the number to the label's own format, whereas SetText below replaces the
        // whole text.
        id->Text(user.userId);
    }
    Ui::SetText(userName.Get(), user.userName);
    // Only the player's own profile offers the name change.
    Ui::SetActive(changeName.Get(), myAccount);
    if (auto* label = level.Get()) {
        label->Text(accountLevel);
    }
    // A rank without an icon address leaves the icon as it was.
    if (rankIcon && !rank.rankIconUrl.empty()) {
        rankIcon->SetUrl(rank.rankIconUrl);
    }
    Ui::SetText(rankName.Get(), rank.rankName);
}

void UserAvatarScript::DescribeFields(engine::FieldList<UserAvatarScript>& f) {
    using S = UserAvatarScript;
    f.Field("defaultAvatar", &S::defaultAvatar)
        .Field("vipParent", &S::vipParent)
        .Field("vipDesc", &S::vipDesc)
        .Field("vipTemplate", &S::vipTemplate);
}

// The avatar component sits on this same object, so it is looked up here and is not among the
// described fields. Until this has run, InitItems sets no avatar address.
void UserAvatarScript::Awake() { avatar = gameObject()->GetComponent<ComponentSpriteScript>(); }

void UserAvatarScript::InitItems(const SimpleUserView& user) {
    // The default picture goes on first, so it is what remains when the player has no avatar
    // address.
    if (auto* image = gameObject()->GetComponent<engine::ui::Image>(); image != nullptr && defaultAvatar) {
        image->SetSprite(defaultAvatar);
    }
    if (avatar && !user.avatarUrl.empty()) {
        avatar->SetUrl(user.avatarUrl);
    }
    const bool vip = user.vipLevel > 0;
    Ui::SetActive(vipParent.Get(), vip);
    if (vip) {
        // The format text is a template field, so it can be checked only at run time. For level 4
        // the default gives "VIP : 4"; a malformed text such as "VIP {" makes fmt throw, and the
        // label falls back to "VIP 4".
        try {
            Ui::SetText(vipDesc.Get(), fmt::format(fmt::runtime(vipTemplate), user.vipLevel));
        } catch (const fmt::format_error&) {
            Ui::SetText(vipDesc.Get(), "VIP " + std::to_string(user.vipLevel));
        }
    }
}

void UserSocialScript::DescribeFields(engine::FieldList<UserSocialScript>& f) {
    f.Field("socialSignIn", &UserSocialScript::socialSignIn)
        .Field("socialConnected", &UserSocialScript::socialConnected);
}

void UserSocialScript::Awake() { Ui::Bind(socialSignIn.Get(), [this] { SignIn(); }); }

void UserSocialScript::SignIn() { UserBuffer::GetBindOffer(); }

void UserSocialScript::InitItems(bool myAccount, bool boundToSocial) {
    // On the player's own account exactly one of the two is active, depending on the binding; on
    // another player's profile both are hidden.
    Ui::SetActive(socialSignIn.Get(), myAccount && !boundToSocial);
    Ui::SetActive(socialConnected.Get(), myAccount && boundToSocial);
}

}  // namespace Profile
