#pragma once
// Copies of live objects: the whole subtree with its components' present values, placed where the
// original is in the world. References inside the subtree point into the copy; references outside keep
// their targets.
namespace engine {

class SceneObject;

class ObjectCloner {
public:
    // A copy of source under parent (none: the root of the active scene) at source's world position,
    // rotation and scale. Components of types nobody registered are left out (logged); a registered type
    // without a copy constructor starts from its defaults.
    static SceneObject* Clone(const SceneObject& source, SceneObject* parent = nullptr);
};

}  // namespace engine
