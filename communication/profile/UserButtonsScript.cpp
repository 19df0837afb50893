/*
 * Fills a profile's row of buttons and runs what they do. UserButtonsScript::InitItems picks one
 * of three button sets, pairs each entry with a callback from ActionOf and hands the list to
 * InstantiateItems; SingleUserButtonScript draws one such view and runs its callback on a click.
 * Support and news buttons also carry an alert icon, which follows the count in the shared
 * UINotificationsManager until a click resets it.
 */
#include "communication/profile/UserButtonsScript.hpp"

#include "communication/profile/ProfileUi.hpp"
#include "core/state/UserBuffer.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/hud/UIButtonsScript.hpp"
#include "framework/layout/TransformUtils.hpp"
#include "framework/notifications/NotificationType.hpp"
#include "framework/notifications/UINotificationsManager.hpp"

#include <optional>

namespace Profile {

namespace {

// Only support and news have a badge; for the rest nullopt makes InitItems hide the alert icon and
// Click skip the reset.
std::optional<NOTIFICATION_TYPE> BadgeOf(USER_BUTTON_TYPE type) {
    if (type == USER_BUTTON_TYPE::SUPPORT) {
        return NOTIFICATION_TYPE::SUPPORT;
    }
    if (type == USER_BUTTON_TYPE::NEWS) {
        return NOTIFICATION_TYPE::NEWS;
    }
    return std::nullopt;
}

std::function<void()> WindowAction(UIButtonsScript::BUTTON_TYPE type) {
    // The action is looked up at each click, not when the row is built; a type without one makes
    // the click do nothing.
    return [type] {
        if (const auto action = UIButtonsScript::GetButtonAction(type)) {
            (*action)();
        }
    };
}

}  // namespace

void SingleUserButtonScript::DescribeFields(engine::FieldList<SingleUserButtonScript>& f) {
    using S = SingleUserButtonScript;
    f.Field("alertIconGO", &S::alertIconGO).Field("icon", &S::icon).Field("desc", &S::desc);
}

void SingleUserButtonScript::Awake() { button = gameObject()->GetComponent<SingleActionButton>(); }

void SingleUserButtonScript::InitItems(SingleUserButtonView view) {
    currentView = std::move(view);
    if (auto* picture = icon.Get(); picture != nullptr && !currentView.sprite.empty()) {
        // The callback holds a Ref, not the raw pointer, so it can skip an icon that is gone by
        // the time it runs.
        const engine::Ref<ComponentSpriteScript> ref(picture);
        picture->SetUrl(currentView.sprite, [ref] {
            if (ref) {
                ref->SetNativeSize();
            }
        });
    }
    Ui::Bind(button.Get(), [this] { Click(); });
    Ui::SetPhrase(desc.Get(), currentView.phraseName);
    const auto badge = BadgeOf(currentView.buttonType);
    const UINotificationsManager* badges = UINotificationsManager::instance.Get();
    // Set on every call, so an icon left on by an earlier view goes off when there is no badge, no
    // manager or a count of 0.
    Ui::SetActive(alertIconGO.Get(), badge && badges != nullptr && badges->GetNotificationsCount(*badge) > 0);
}

void SingleUserButtonScript::Click() {
    if (currentView.action) {
        currentView.action();
    }
    if (const auto badge = BadgeOf(currentView.buttonType)) {
        if (auto* badges = UINotificationsManager::instance.Get()) {
            badges->ResetNotifications(*badge);
        }
        Ui::SetActive(alertIconGO.Get(), false);
        UserBuffer::GetNotificationsInfo();
    }
}

void UserButtonsScript::DescribeFields(engine::FieldList<UserButtonsScript>& f) {
    using S = UserButtonsScript;
    f.Field("content", &S::content)
        .Field("myButtons", &S::myButtons)
        .Field("friendButtons", &S::friendButtons)
        .Field("notFriendButtos", &S::notFriendButtos)
        .Field("buttonPrefab", &S::buttonPrefab);
}

std::function<void()> UserButtonsScript::ActionOf(USER_BUTTON_TYPE type) const {
    // The callbacks copy the id instead of capturing this, so a button keeps the user it was built
    // for even if userId changes later.
    const std::int64_t id = userId;
    switch (type) {
        case USER_BUTTON_TYPE::RANKS:
            return WindowAction(UIButtonsScript::BUTTON_TYPE::RANKS);
        case USER_BUTTON_TYPE::SETTINGS:
            return WindowAction(UIButtonsScript::BUTTON_TYPE::SETTINGS);
        case USER_BUTTON_TYPE::SUPPORT:
            return WindowAction(UIButtonsScript::BUTTON_TYPE::SUPPORT);
        case USER_BUTTON_TYPE::NEWS:
            return WindowAction(UIButtonsScript::BUTTON_TYPE::NEWS);
        case USER_BUTTON_TYPE::FRIENDS:
            return [] { UserBuffer::GetFriends(); };
        case USER_BUTTON_TYPE::ADD_FRIEND:
            return [id] { UserBuffer::AddFriend(id); };
        case USER_BUTTON_TYPE::REMOVE_FRIEND:
            return [id] { UserBuffer::DeleteFriend(id); };
        case USER_BUTTON_TYPE::MESSAGE:
            return [id] {
                if (const auto action = UIButtonsScript::GetButtonAction(UIButtonsScript::BUTTON_TYPE::MAIL, id, nullptr)) {
                    (*action)();
                }
            };
    }
    // Reached only by a value outside the cases above; Click tests for the empty function and runs
    // nothing.
    return {};
}

void UserButtonsScript::InitItems(std::int64_t profileUserId, bool myAccount, bool isFriend) {
    // Has to be set before the loop, because ActionOf copies userId into the callbacks.
    userId = profileUserId;
    // The own account wins over friendship: (true, true) gives myButtons, (false, true)
    // friendButtons and (false, false) notFriendButtos.
    const auto& data = myAccount ? myButtons : (isFriend ? friendButtons : notFriendButtos);
    std::vector<SingleUserButtonView> views;
    for (const auto& entry : data) {
        // Filled by position: here sprite comes before phraseName, the reverse of
        // USER_BUTTON_DATA. Both are strings, so a swap would still compile.
        views.push_back({entry.type, ActionOf(entry.type), entry.sprite, entry.phraseName});
    }
    if (buttonPrefab) {
        TransformUtils::InstantiateItems<SingleUserButtonView>(content.Get(), *buttonPrefab, views, true);
    }
}

}  // namespace Profile
