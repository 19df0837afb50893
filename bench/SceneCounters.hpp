#pragma once
// What the list benchmarks count: the process's resident memory and the objects under a scene object.
#include "engine/runtime/SceneObject.hpp"

#include <fstream>

namespace bench {

inline long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

inline int CountObjects(const engine::SceneObject* o) {
    int n = 1;
    for (const auto* c : o->children()) {
        n += CountObjects(c);
    }
    return n;
}

}  // namespace bench
