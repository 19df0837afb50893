#pragma once
// The bundles a scene needs, as the server lists them in USER SCENES.
#include <boost/describe/class.hpp>

#include <string>
#include <vector>

struct SceneBundleInfo {
    std::string sceneName;
    std::vector<std::string> urls;  // bundle addresses
};
BOOST_DESCRIBE_STRUCT(SceneBundleInfo, (), (sceneName, urls))
