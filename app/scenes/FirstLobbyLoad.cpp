#include "app/scenes/FirstLobbyLoad.hpp"

#include "core/state/UserBuffer.hpp"

namespace {
bool firstLobbyLoad = false;
}

void FirstLobbyLoad::SetFirstLobbyLoad() {
    firstLobbyLoad = true;
}

void FirstLobbyLoad::LobbyLoaded() {
    if (firstLobbyLoad) {
        firstLobbyLoad = false;
        UserBuffer::OnFirstTimeLobbyLoaded();
    }
}

bool FirstLobbyLoad::pending() {
    return firstLobbyLoad;
}
