#pragma once
// Bus events of the popup framework and of scene readiness.
#include "core/bus/EnumExtensions.hpp"

enum class POPUP_EVENT {
    ON_BACK_BUTTON_PRESSED = 0,  // the back key while no popup is shown
    SCENE_LOADED = 1,            // a scene's main script: the scene is ready
    SCENE_LOADING = 2,       // argument: bool, a scene switch starts (true) or the engine loaded it (false)
    ADD_POPUP_TO_QUEUE = 3,  // argument: std::shared_ptr<PopupView>
    SCALE_UI = 4,            // argument: engine::Vec2
    ON_BACKGROUND_CLICKED = 5,  // the map background was touched
    EMPTY_POPUP_QUEUE = 6,      // nothing waits to be shown
};
CLIENT_EVENT_ENUM(POPUP_EVENT, "POPUP_EVENT", ON_BACK_BUTTON_PRESSED, SCENE_LOADED, SCENE_LOADING,
                  ADD_POPUP_TO_QUEUE, SCALE_UI, ON_BACKGROUND_CLICKED, EMPTY_POPUP_QUEUE)
