#pragma once
// The USER family's buffer: registers the family's server commands and sends its requests. Account-wide
// commands: login success, language, scene and bundle lists, HUD data, stuff, VIP, ranking, level-up and
// rate-app popups, profile and friends, renaming, settings, badges, base animations, statistics, events,
// social binding and account change.
#include "core/net/AbstractBuffer.hpp"
#include "core/net/BufferExtension.hpp"
#include "core/net/CommandFamily.hpp"
#include "core/state/BindType.hpp"
#include "core/state/Localization.hpp"
#include "core/state/UserCommand.hpp"

#include <boost/json/array.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

class UserBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::USER;

    UserBuffer();

    // Commands whose records belong to layers above core (the popups, the badges, the base animations)
    // are registered the way those layers say, set before the first BufferManager is
    // built; the constructor applies each at its place in the family's order. Until one is set, its
    // command is not registered (receiving it raises the buffer's "no listener" error, which is logged).
    using Registration = std::function<void(UserBuffer&)>;
    // False (and an error log line) for a command the buffer registers itself.
    static bool SetRegistration(USER_COMMAND command, Registration registration);
    template <class T>
    static bool SetRecord(USER_COMMAND command) {
        return SetRegistration(
            command, [command](UserBuffer& buffer) { BufferExtension::AddCommand<T>(buffer, command); });
    }
    // Needs PopupRoute complete where it is called.
    template <class T>
    static bool SetPopup(USER_COMMAND command) {
        return SetRegistration(
            command, [command](UserBuffer& buffer) { BufferExtension::AddPopup<T>(buffer, command); });
    }
    static void ClearRegistrations();

    static void SetLocalization(LOCALIZATION locale);
    static void BindUser(BIND_TYPE bindType, const std::string& email, const std::string& name,
                         const std::string& id);
    // The push registration record (OneSignalView), written as an object by field names.
    template <class View>
    requires(std::is_class_v<View>) static void OneSignalInfo(const View& view) {
        BufferExtension::Send(FAMILY, USER_COMMAND::ONE_SIGNAL_INFO, view);
    }
    // POPUP_TYPE values, sent as an array of their integers.
    template <class PopupType>
    requires(std::is_enum_v<PopupType>) static void GetPopupInstances(const std::vector<PopupType>& types) {
        BufferExtension::Send(FAMILY, USER_COMMAND::GET_POPUP_INSTANCES, types);
    }
    static void BundleLoaded(const std::string& bundleName);
    static void GetUIUserInfo();
    static void GetRanksInfo();
    static void GetUserStuff();
    static void GetVipInfo();
    static void GetFreeVipPoints();
    static void GetVipGift();
    static void TakeLevelUpReward();
    static void RateAppAnswer(int questionId, int answerId);
    static void GetUserProfile(std::int64_t userId);
    static void GetFriends();
    static void DeleteFriend(std::int64_t friendId);
    static void SearchUser(const std::string& search);
    static void AddFriend(std::int64_t friendId);
    static void GetRename();
    static void ChangeNick(const std::string& nick);
    static void OnFirstTimeLobbyLoaded();
    static void GetSettings();
    static void GetNotificationsInfo();
    static void GetBaseAnimationsInfo();
    // With values: STAT_ACTION_WITH_PARAMS and [action, values]; without: STAT_ACTION and [action, text].
    static void SendStatAction(int action, const std::string& text,
                               const std::optional<boost::json::array>& values = std::nullopt);
    static void GetUserEvents();
    static void GetBindOffer();
};
