/*
 * Switches the picture block between an owner's avatar, a farm and a strike target. Each of the
 * three Set methods starts from Clear, which hides the icon and the description and disables the
 * button, and then turns on what its own look needs. The profile link is bound apart from the
 * button's interactable state, so it can exist on a picture that does not react to taps.
 */
#include "world/actions/MainImageGroupScript.hpp"

#include "engine/templates/FieldList.hpp"
#include "framework/hud/UIButtonsScript.hpp"
#include "framework/widgets/Ui.hpp"

void MainImageGroupScript::DescribeFields(engine::FieldList<MainImageGroupScript>& f) {
    using S = MainImageGroupScript;
    f.Field("mainImageComponent", &S::mainImageComponent)
        .Field("mainImgDescription", &S::mainImgDescription)
        .Field("iconI", &S::iconI)
        .Field("userInfoBtn", &S::userInfoBtn)
        .Field("vipText", &S::vipText);
}

void MainImageGroupScript::Clear() {
    Ui::SetActive(iconI.Get(), false);
    Ui::SetActive(Ui::ParentOf(mainImgDescription.Get()), false);
    Ui::SetInteractable(userInfoBtn.Get(), false);
    Ui::SetText(vipText.Get(), "");
    Ui::SetText(mainImgDescription.Get(), "");
}

void MainImageGroupScript::BindProfile(std::int64_t userId) {
    if (userInfoBtn) {
        UIButtonsScript::GetButtonAction(UIButtonsScript::BUTTON_TYPE::PROFILE, userId, userInfoBtn.Get());
    }
}

void MainImageGroupScript::SetUserItems(const std::optional<ProvinceSimpleUserView>& user) {
    Clear();
    // Stored even when empty, so a castle without an owner also drops the user of the previous
    // fill.
    currentUserView = user;
    if (!user) {
        return;
    }
    BindProfile(user->userId);
    Ui::SetActive(iconI.Get(), true);
    Ui::SetInteractable(userInfoBtn.Get(), true);
    // A vipLevel of 3 reads "VIP:3".
    Ui::SetText(vipText.Get(), "VIP:" + std::to_string(user->vipLevel));
    Ui::SetActive(Ui::ParentOf(vipText.Get()), true);
    SetMainImage(user->avatarUrl);
}

void MainImageGroupScript::SetFarmItems(const ProvinceObjectView& object,
                                        const std::optional<ProvinceSimpleUserView>& user) {
    // The farm's own picture and name show with or without an owner; an owner adds only the
    // profile link.
    Clear();
    SetMainImage(object.url);
    ShowDescription(object.name);
    if (user) {
        currentUserView = user;
        // the picture stays non-interactable; the owner's name in the popup runs this link
        BindProfile(user->userId);
    }
}

void MainImageGroupScript::SetStrikeItems(const ProvinceObjectView& object) {
    Clear();
    ShowDescription(object.name);
    SetMainImage(object.url);
}

void MainImageGroupScript::ShowDescription(const std::string& text) {
    Ui::SetActive(Ui::ParentOf(mainImgDescription.Get()), true);
    Ui::SetText(mainImgDescription.Get(), text);
}

void MainImageGroupScript::SetMainImage(const std::string& url) {
    Ui::LoadSprite(mainImageComponent.Get(), url);
}

void MainImageGroupScript::OnImageClicked() {
    // The actions popup comes here when the owner's name is tapped.
    if (auto* button = userInfoBtn.Get()) {
        button->InvokeAction();
    }
}
