#pragma once
// Copies of live objects: the whole subtree with the present values of its components' described data
// fields, placed where the original is in the world. References inside the subtree point into the copy;
// references outside keep their targets. State a component keeps outside its described fields starts
// afresh, as in a new instance.
namespace engine {

class SceneObject;

class ObjectCloner {
public:
    // A copy of source under parent (none: the root of the active scene) at source's world position,
    // rotation and scale. Components of types nobody registered are left out (logged).
    static SceneObject* Clone(const SceneObject& source, SceneObject* parent = nullptr);
};

}  // namespace engine
