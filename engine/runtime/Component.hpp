#pragma once
// A behaviour attached to a scene object, driven by the runtime's callbacks.
#include "engine/runtime/Object.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class Task;
class TaskHandle;
struct TaskState;

class Component : public Object {
public:
    ~Component() override;

    // Callbacks, in the order the runtime calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    // Once per fixed step (Time::fixedDeltaTime), before Update, zero or more times a frame.
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    SceneObject* gameObject() const { return object_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Runs a task hosted on this component: its first step runs now; it stops when this
    // component's object is destroyed or deactivated.
    TaskHandle StartTask(Task task);
    void StopTask(const TaskHandle& handle);
    void StopAllTasks();

    // The component's type name, for logs and for naming per-kind queues.
    virtual std::string TypeName() const;

private:
    friend class SceneObject;
    friend class Runtime;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    size_t enabledIndex_ = 0;     // its slot in the runtime's list of enabled components
    std::vector<std::weak_ptr<TaskState>> tasks_;
};

}  // namespace engine

// SceneObject completes Component::GetComponent.
#include "engine/runtime/SceneObject.hpp"
