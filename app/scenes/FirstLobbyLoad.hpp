#pragma once
// The scenes' entry to the data store's first-base-load flag (DataScript keeps the flag and sends
// USER FIRST_LOBBY_LOAD); kept so the load screen hook and the base scene need no core include change.
class FirstLobbyLoad {
public:
    static void SetFirstLobbyLoad();
    // The base scene is ready: sends FIRST_LOBBY_LOAD once per load screen.
    static void LobbyLoaded();
    static bool pending();
};
