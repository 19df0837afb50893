#pragma once
// The frame loop and the bookkeeping behind component callbacks and deferred destruction.
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Component;
class Object;
class SceneObject;

// FIXED_STEP hooks run in every fixed step, after the components' FixedUpdate (physics).
enum class FrameStage { POLL_INPUT = 0, LAYOUT = 1, DRAW = 2, FIXED_STEP = 3 };

class Runtime {
public:
    // One frame: poll input and posted work, pending scene loads, Start, the fixed steps (FixedUpdate,
    // physics, tasks waiting for the fixed step), Update, tasks waiting
    // for the next frame, LateUpdate, layout, draw, end-of-frame tasks, deferred destroys.
    static void RunFrame();

    // Subsystems plug into the stages that the runtime does not own (input, layout, drawing).
    static int AddFrameHook(FrameStage stage, std::function<void()> hook);
    static void RemoveFrameHook(int id);
    // Runs one stage's hooks outside the frame (a screenshot lays out and draws the present state).
    static void RunStage(FrameStage stage);

    // Any thread: run this on the main thread at the start of the next frame.
    static void Post(std::function<void()> work);

    static void RequestQuit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }

    // While a batch is open, new components wait to wake until all objects of the batch exist
    // (scene builds and template instantiation).
    static void BeginActivationBatch();
    static void EndActivationBatch();

    // Destroys everything: scenes, kept objects, tasks. The process's last step, and tests' teardown.
    static void Shutdown();

    // Internal: called by objects and components.
    static void OnComponentAdded(Component* component);
    static void ActivateComponent(Component* component);
    static void DeactivateComponent(Component* component);
    static void ScheduleDestroy(Object* object);
    static void DestroyObjectNow(SceneObject* object);
    static void DestroyComponentNow(Component* component);
    static void RunDeferredDestroys();
    static void UnregisterEnabled(Component* component);
    static void CompactEnabled();
    // Calls a callback, logging what it throws.
    static void Guard(Component* component, const char* callback, void (Component::*method)());

private:
    static bool quitRequested_;
};

}  // namespace engine
