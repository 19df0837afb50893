#pragma once
// The main script of a scene that has no content of its own yet (province, world): it reports the scene
// ready (POPUP_EVENT SCENE_LOADED) when it starts.
#include "engine/runtime/Component.hpp"

#include <string>

class SceneReadyScript : public engine::Component {
public:
    void Start() override;

    std::string TypeName() const override { return "SceneReadyScript"; }
};
