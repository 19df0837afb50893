/*
 * Keeps a component's enabled flag and its hosted tasks in step with the runtime. SetEnabled
 * records the flag and lets Runtime run the callbacks, while StartTask hands work to Tasks and
 * keeps weak references that StopAllTasks later uses.
 */
#include "engine/runtime/Component.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"

#include <boost/core/demangle.hpp>

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Without an object only the flag changes; Runtime::ActivateComponent reads it when the
    // component is activated.
    if (!object_ || !IsAlive()) {
        return;
    }
    if (enabled) {
        Runtime::ActivateComponent(this);
    } else {
        Runtime::DeactivateComponent(this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

TaskHandle Component::StartTask(Task task) {
    if (!object_ || !object_->activeInHierarchy()) {
        Log::Warning(fmt::format("Task couldn't be started because the object '{}' is inactive",
                                 object_ ? object_->name() : std::string("?")));
        return {};
    }
    // Forget tasks that have ended so the list stays as long as what runs.
    std::erase_if(tasks_, [](const std::weak_ptr<TaskState>& s) { return s.expired(); });
    TaskHandle handle = Tasks::Start(std::move(task), this);
    // A task that finished during its first step is not recorded.
    if (handle.IsRunning()) {
        tasks_.push_back(handle.state());
    }
    return handle;
}

void Component::StopTask(const TaskHandle& handle) {
    Tasks::Stop(handle);
}

void Component::StopAllTasks() {
    // The list is moved out first, so a task started during a stop goes into tasks_, not the list
    // being walked.
    auto tasks = std::move(tasks_);
    tasks_.clear();
    for (auto& state : tasks) {
        Tasks::Stop(TaskHandle(state));
    }
}

std::string Component::TypeName() const {
    std::string name = boost::core::demangle(typeid(*this).name());
    return name;
}

}  // namespace engine
