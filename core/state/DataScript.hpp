#pragma once
// The client's local state besides the screens: the stored switches, the JSON files of the persistent
// data folder, the chat caches, the last known stuff, named deferred actions and the first-base-load flag.
// Static; the first use registers its permanent bus listeners (CHAT UPDATE_CHAT and MUTE_USER, USER
// LOGIN_SUCCESS, LOCALIZATION_DATA, GET_USER_STUFF). Main thread only.
#include "core/records/ChatItemPreview.hpp"
#include "core/records/Stuff.hpp"
#include "core/records/StuffKitView.hpp"
#include "core/records/StuffView.hpp"
#include "core/records/UpdateChatView.hpp"
#include "core/state/LimitedList.hpp"
#include "engine/json/JsonMapper.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class DataScript {
public:
    // Stored switches; each is kept as an integer under its name, 1 on, 0 off.
    enum class Keys {
        SOUND = 0,
        NOTIFICATIONS = 1,
    };

    static constexpr const char* PROVINCE_DATA = "ProvinceData.json";
    static constexpr const char* ATTACK_ARMY_SETTINGS = "AttackArmySettings.json";
    static constexpr const char* MAIL_AND_REPORTS = "MailAndReports.json";
    static constexpr const char* EMPTY_STRING = "";

    static constexpr int chatCacheAmount = 50;

    using ChatCache = LimitedList<Chat::ChatItemPreview>;
    using Action = std::function<void()>;

    // What this layer cannot call itself; the client fills it at start-up.
    struct Services {
        // Asks the server for the static popup list (StaticPopupView::createInstances).
        std::function<void()> createPopupInstances;
    };
    static Services& services();

    // Registers the permanent listeners (every operation below does it too).
    static void EnsureListening();

    // Stored values, written through at once. Missing values read as -1 (texts as "").
    static std::string KeyName(Keys key);
    static int GetInt(Keys key);
    static int GetInt(int number);
    static void SaveInt(Keys key, int value);
    // Stores under the number's decimal text.
    static void SaveInt(int number, int value);
    static float GetFloat(Keys key);
    static void SaveFloat(Keys key, float value);
    static std::string GetString(Keys key);
    static void SaveString(Keys key, const std::string& value);
    static void SaveData();

    // Files of the persistent data folder, as JSON by field names. A name that would leave the folder is
    // refused (logged). A file that does not decode counts as missing: it is logged and deleted.
    template <class T>
    static bool SaveData(std::string_view fileName, const T& data);
    template <class T>
    static std::optional<T> LoadData(std::string_view fileName);
    // True if the file existed and was deleted.
    static bool RemoveData(std::string_view fileName);

    // Tab 0: the global room; any other tab: the province room.
    static ChatCache& GetChatCache(int tab);
    // Both caches back to their one placeholder line.
    static void InitChatCache();
    // Appends the update's lines to the cache of its room; other rooms are ignored, a missing view logged.
    static void UpdateChatCache(const std::shared_ptr<Chat::UpdateChatView>& view);
    static void UpdateChatCache(const Chat::UpdateChatView& view);
    // Drops every line of that user from both caches (lines without a user stay).
    static void MuteUser(std::int64_t userId);

    // Each stuff of the kit replaces the stored entry under its full name. A missing kit is logged.
    static void SetStuff(const std::shared_ptr<StuffKitView>& kit);
    static void SetStuff(const StuffKitView& kit);
    // (found, amount): the stored view's value, or -1 when none; found when amount >= 0.
    static std::pair<bool, std::int64_t> GetCurrentStuffAmount(const Stuff& stuff);

    // Replaces an action of the same name.
    static void AddAction(const std::string& name, Action action);
    // The action, or an empty one; with remove the found action is taken out.
    static Action GetAction(const std::string& name, bool remove);

    // The load screen started: the next base load is the first one.
    static void SetFirstLobbyLoad();
    // The base scene is ready: sends USER FIRST_LOBBY_LOAD once after each load screen.
    static void LobbyLoaded();
    static bool firstLobbyLoad();

    // After each login: fresh chat caches, the client's language to the server, the static popups, the
    // switches' defaults and the master volume.
    static void initData();
    // USER LOCALIZATION_DATA: EN or RU becomes the localization table's language; other values are logged.
    static void SetLocalization(int locale);

    // Forgets stuff, actions and caches and sets the first-load flag again (tests, restarts); the
    // listeners stay.
    static void Reset();

private:
    struct State;
    static State& state();

    // The file's text (path gets its full path), or none (logged) when the name is refused or the file is
    // missing.
    static std::optional<std::string> ReadDataText(std::string_view fileName, std::string& path);
    static void DiscardUndecodable(const std::string& path, std::string_view reason);
    static bool WriteDataText(std::string_view fileName, std::string_view text);
};

template <class T>
bool DataScript::SaveData(std::string_view fileName, const T& data) {
    return WriteDataText(fileName, engine::json::Write(data));
}

template <class T>
std::optional<T> DataScript::LoadData(std::string_view fileName) {
    std::string path;
    const std::optional<std::string> text = ReadDataText(fileName, path);
    if (!text) {
        return std::nullopt;
    }
    try {
        return engine::json::Read<T>(*text);
    } catch (const std::exception& error) {
        DiscardUndecodable(path, error.what());
        return std::nullopt;
    }
}
