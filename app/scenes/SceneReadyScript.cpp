#include "app/scenes/SceneReadyScript.hpp"

#include "app/scenes/FirstLobbyLoad.hpp"
#include "core/bus/Messenger.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "framework/popups/PopupEvent.hpp"

void SceneReadyScript::Start() {
    if (baseScene) {
        FirstLobbyLoad::LobbyLoaded();
    }
    Messenger<>::Broadcast(POPUP_EVENT::SCENE_LOADED);
}

void SceneReadyScript::DescribeFields(engine::FieldList<SceneReadyScript>& f) {
    f.Field("baseScene", &SceneReadyScript::baseScene);
}

ENGINE_REGISTER_COMPONENT(SceneReadyScript);
