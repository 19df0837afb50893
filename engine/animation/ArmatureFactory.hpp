#pragma once
// Builds armatures by name from skeleton data and keeps returned ones for reuse: a walker that switches
// between armatures every leg takes its next one from the pool instead of building it again.
#include "engine/animation/Armature.hpp"

#include <memory>
#include <string_view>

namespace engine {

class SceneObject;

class ArmatureFactory {
public:
    static constexpr int DEFAULT_POOL_SIZE = 16;

    // A new object under parent with the named armature of data built at scale (a UI object when ui),
    // from the pool when one is waiting there; none (logged) when data lacks that armature.
    static Armature* BuildArmature(const std::shared_ptr<SkeletonData>& data, std::string_view armature,
                                   SceneObject* parent, float scale = 1.0f, bool ui = false);
    // Stopped and kept for the next build of the same armature, or destroyed when the pool is full.
    static void ReturnToPool(Armature* armature);
    // Armatures kept per kind; 0 keeps none (each returned armature is destroyed).
    static void SetMaxPoolSize(int size);
    static int maxPoolSize();
    static size_t pooledCount();
    static void Clear();
};

}  // namespace engine
