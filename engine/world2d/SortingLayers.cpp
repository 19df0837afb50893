/*
 * Holds one process-wide list of layer names, where a name's position is its draw index. SetLayers
 * replaces the list and clears the record of names already warned about.
 */
#include "engine/world2d/SortingLayers.hpp"

#include "engine/log/Log.hpp"

#include <algorithm>
#include <set>

namespace engine {

namespace {

struct LayerState {
    std::vector<std::string> names{"Default"};
    std::set<std::string, std::less<>> warned;
};

LayerState& L() {
    static LayerState state;
    return state;
}

}  // namespace

void SortingLayers::SetLayers(std::vector<std::string> names) {
    auto& l = L();
    // Default must be in the list: IndexOf falls back to it by calling itself, and would not end
    // without it.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) {
        names.insert(names.begin(), "Default");
    }
    l.names = std::move(names);
    l.warned.clear();
}

const std::vector<std::string>& SortingLayers::layers() {
    return L().names;
}

bool SortingLayers::Exists(std::string_view name) {
    const auto& n = L().names;
    return std::find(n.begin(), n.end(), name) != n.end();
}

int SortingLayers::IndexOf(std::string_view name) {
    auto& l = L();
    for (size_t i = 0; i < l.names.size(); ++i) {
        if (l.names[i] == name) {
            return int(i);
        }
    }
    // insert reports true only for a name not yet in the set, which limits the log to one line per
    // name.
    if (l.warned.insert(std::string(name)).second) {
        Log::Warning(fmt::format("Unknown sorting layer '{}'; drawn as Default", name));
    }
    return IndexOf("Default");
}

}  // namespace engine
