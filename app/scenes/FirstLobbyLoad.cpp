/*
 * Passes each call straight on to DataScript, so no state is held here.
 */
#include "app/scenes/FirstLobbyLoad.hpp"

#include "core/state/DataScript.hpp"

void FirstLobbyLoad::SetFirstLobbyLoad() {
    DataScript::SetFirstLobbyLoad();
}

void FirstLobbyLoad::LobbyLoaded() {
    DataScript::LobbyLoaded();
}

bool FirstLobbyLoad::pending() {
    return DataScript::firstLobbyLoad();
}
