#pragma once
// Makes scene objects from templates. All objects of an instance exist, with their components and bound
// fields, before any component wakes; a template that cannot be built leaves nothing behind.
#include "engine/templates/Template.hpp"

namespace engine {

class SceneObject;

class TemplateLoader {
public:
    // A new instance under parent (none: the root of the active scene); nullptr and one error line when
    // it cannot be built.
    static SceneObject* Instantiate(const Template& t, SceneObject* parent = nullptr);
    // Builds the template onto an existing object: the root's components, transform or rect and children go
    // to target, which keeps its name and active flag. False when it cannot be built: the components and
    // children it added are gone again and the transform is restored.
    static bool InstantiateInto(const Template& t, SceneObject& target);
};

}  // namespace engine
