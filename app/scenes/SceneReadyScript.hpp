#pragma once
// The main script of a scene that has no content of its own yet: it reports the scene ready
// (POPUP_EVENT SCENE_LOADED) when it starts; in the base scene it also reports the first base load.
#include "engine/runtime/Component.hpp"

#include <string>

namespace engine {
template <class T>
class FieldList;
}

class SceneReadyScript : public engine::Component {
public:
    bool baseScene = false;

    void Start() override;

    std::string TypeName() const override { return "SceneReadyScript"; }
    static void DescribeFields(engine::FieldList<SceneReadyScript>& f);
};
