#pragma once
// USER SCENES: the scenes the server knows with their bundles, and the scene to enter after loading.
#include "core/startup/SceneBundleInfo.hpp"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

struct SceneView {
    std::string defaultScene;
    std::vector<SceneBundleInfo> scenes;
};
BOOST_DESCRIBE_STRUCT(SceneView, (), (defaultScene, scenes))
