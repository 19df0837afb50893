#pragma once
// The named sorting layers of the 2D world, drawn in the order they were registered. "Default" always
// exists (first, unless the registered order places it elsewhere).
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    static void SetLayers(std::vector<std::string> names);
    static const std::vector<std::string>& layers();
    // The draw position of a layer; an unknown name is drawn as "Default" (warned once per name).
    static int IndexOf(std::string_view name);
    static bool Exists(std::string_view name);
};

}  // namespace engine
