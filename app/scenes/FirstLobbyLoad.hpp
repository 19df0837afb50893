#pragma once
// The flag behind USER FIRST_LOBBY_LOAD: set when the load screen starts, cleared (and the command sent)
// when the base scene is next ready. Stands in for the data store's flag until that store exists.
class FirstLobbyLoad {
public:
    static void SetFirstLobbyLoad();
    // The base scene is ready: sends FIRST_LOBBY_LOAD once per load screen.
    static void LobbyLoaded();
    static bool pending();
};
