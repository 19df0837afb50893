/*
 * Drives component lifecycles and the frame loop over one shared state. Activation runs Awake and
 * OnEnable at once and queues Start for a later frame; RunFrame then goes through input, posted
 * work, scene loads, Start, fixed steps, Update, LateUpdate, layout and drawing, and ends with the
 * queued destroys. Callbacks may enable, disable or destroy components while lists are being
 * walked, so slots are emptied rather than erased and queues carry life tokens. Only the
 * posted-work queue is guarded by a mutex.
 */
#include "engine/runtime/Runtime.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/runtime/Time.hpp"

#include <algorithm>
#include <deque>

namespace engine {

bool Runtime::quitRequested_ = false;

namespace {

struct Hook {
    int id;
    FrameStage stage;
    std::function<void()> work;
    bool removed = false;  // kept until the walk ends: the hook may be the one running
};

// The raw pointer may outlive its object, so check token->alive before touching it.
struct Pending {
    Object* object;
    std::shared_ptr<LifeToken> token;
};

struct RuntimeState {
    // Components whose OnEnable ran; entries become null when they leave, and are compacted after Update.
    std::vector<Component*> enabled;
    std::vector<Pending> pendingStart;
    std::vector<Pending> destroyQueue;
    std::vector<Pending> batchQueue;
    int batchDepth = 0;
    // A deque keeps a running hook in place when another hook adds one.
    std::deque<Hook> hooks;
    int nextHookId = 1;
    int hookWalkDepth = 0;
    std::mutex postedMutex;
    std::vector<std::function<void()>> posted;
    // Swapped with posted on each drain, so both vectors keep their capacity between frames.
    std::vector<std::function<void()>> postedScratch;
};

RuntimeState& R() {
    static RuntimeState state;
    return state;
}

void RunHooks(FrameStage stage) {
    // Walk by index: a hook may add hooks (they run from the next frame) or remove some; a removed
    // hook leaves its slot empty until the end of the walk.
    auto& r = R();
    ++r.hookWalkDepth;
    const size_t count = r.hooks.size();
    for (size_t i = 0; i < count && i < r.hooks.size(); ++i) {
        Hook& hook = r.hooks[i];
        if (hook.stage != stage || hook.removed) {
            continue;
        }
        try {
            hook.work();
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Frame hook failed: {}", e.what()));
        }
    }
    // Walks can nest through RunStage; only the outermost one erases, since an inner erase would
    // shift slots under the outer index.
    if (--r.hookWalkDepth == 0) {
        std::erase_if(r.hooks, [](const Hook& h) { return h.removed; });
    }
}

// The lock covers only the swap, so running work can call Post without deadlock; what it posts
// waits for the next drain.
void DrainPosted() {
    auto& r = R();
    {
        std::lock_guard lock(r.postedMutex);
        r.postedScratch.swap(r.posted);
    }
    for (auto& work : r.postedScratch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Posted work failed: {}", e.what()));
        }
    }
    r.postedScratch.clear();
}

// Parents come before children: A with children B and C, where B has child D, is visited as A, B,
// D, C.
template <class F>
void VisitPreOrder(SceneObject* object, F&& visit) {
    visit(object);
    auto children = object->children();
    for (auto* child : children) {
        if (child->IsAlive()) {
            VisitPreOrder(child, visit);
        }
    }
}

}  // namespace

void Runtime::UnregisterEnabled(Component* c) {
    auto& list = R().enabled;
    // The slot must still hold this component, or a stale index would clear another one's entry.
    if (c->enabledIndex_ < list.size() && list[c->enabledIndex_] == c) {
        list[c->enabledIndex_] = nullptr;
    }
}

// Drops the emptied slots and renumbers the rest, keeping their order.
void Runtime::CompactEnabled() {
    // Compacts in place: [A, null, B] becomes [A, B] and B's index goes from 2 to 1. The write
    // position never passes the read position, so no unread entry is overwritten.
    auto& list = R().enabled;
    size_t kept = 0;
    for (Component* c : list) {
        if (c) {
            c->enabledIndex_ = kept;
            list[kept++] = c;
        }
    }
    list.resize(kept);
}

// Exceptions stop here and are logged, so one failing callback does not keep the remaining
// components from running.
void Runtime::Guard(Component* component, const char* callback, void (Component::*method)()) {
    try {
        (component->*method)();
    } catch (const std::exception& e) {
        const auto* object = component->gameObject();
        Log::Error(fmt::format("Exception in {}.{} on '{}': {}", component->TypeName(), callback,
                               object ? object->name() : std::string("?"), e.what()));
    } catch (...) {
        Log::Error(fmt::format("Unknown exception in {}.{}", component->TypeName(), callback));
    }
}

void Runtime::OnComponentAdded(Component* component) {
    auto& r = R();
    if (r.batchDepth > 0) {
        r.batchQueue.push_back({component, component->GetToken()});
        return;
    }
    ActivateComponent(component);
}

void Runtime::ActivateComponent(Component* c) {
    if (!c->IsAlive() || !c->object_ || !c->object_->activeInHierarchy() || c->destroyRequested_) {
        return;
    }
    if (R().batchDepth > 0 && !c->awoken_) {
        return;  // wakes when the batch closes
    }
    if (!c->awoken_) {
        // Set before the call, so activation re-entered from Awake cannot run Awake twice.
        c->awoken_ = true;
        Guard(c, "Awake", &Component::Awake);
        // Awake itself may have deactivated the object; OnEnable must then wait for the next
        // activation.
        if (!c->IsAlive() || !c->object_->activeInHierarchy()) {
            return;
        }
    }
    if (c->enabled_ && !c->enabledCalled_) {
        // Registration comes before OnEnable, so a component that disables itself inside the
        // callback is found and gets its OnDisable.
        c->enabledCalled_ = true;
        c->enabledIndex_ = R().enabled.size();
        R().enabled.push_back(c);
        Guard(c, "OnEnable", &Component::OnEnable);
        // Disabling and re-enabling before the first Start queues a second entry; RunFrame's
        // started_ check ignores the duplicate.
        if (!c->started_) {
            R().pendingStart.push_back({c, c->GetToken()});
        }
    }
}

void Runtime::DeactivateComponent(Component* c) {
    if (!c->enabledCalled_) {
        return;
    }
    // Cleared before the callback, so each OnEnable is paired with one OnDisable even if OnDisable
    // deactivates again.
    c->enabledCalled_ = false;
    UnregisterEnabled(c);
    Guard(c, "OnDisable", &Component::OnDisable);
}

void Runtime::BeginActivationBatch() {
    ++R().batchDepth;
}

void Runtime::EndActivationBatch() {
    auto& r = R();
    // Only the outermost end releases the queue: depth 2 drops to 1 and returns. An end without a
    // begin leaves the depth at 0.
    if (r.batchDepth == 0 || --r.batchDepth > 0) {
        return;
    }
    auto queue = std::move(r.batchQueue);
    r.batchQueue.clear();
    for (auto& entry : queue) {
        if (entry.token->alive) {
            ActivateComponent(static_cast<Component*>(entry.object));
        }
    }
}

void Object::Destroy(Object* object) {
    if (object && object->IsAlive()) {
        Runtime::ScheduleDestroy(object);
    }
}

void Runtime::ScheduleDestroy(Object* object) {
    if (object->destroyRequested_) {
        return;
    }
    // The flag keeps repeated Destroy calls from queueing the object twice, and makes
    // ActivateComponent refuse a component from now on.
    object->destroyRequested_ = true;
    R().destroyQueue.push_back({object, object->GetToken()});
}

void Runtime::DestroyComponentNow(Component* c) {
    if (!c->IsAlive()) {
        return;
    }
    c->destroyRequested_ = true;
    c->StopAllTasks();
    DeactivateComponent(c);
    // A component that never woke gets no OnDestroy.
    if (c->awoken_) {
        Guard(c, "OnDestroy", &Component::OnDestroy);
    }
    if (auto* object = c->object_) {
        auto& list = object->components_;
        auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
        if (it != list.end()) {
            // The owning pointer is taken out before the erase, so the list no longer has this
            // entry when the pointer is released.
            auto owned = std::move(*it);
            list.erase(it);
        }
    }
}

void Runtime::DestroyObjectNow(SceneObject* object) {
    if (!object->IsAlive()) {
        return;
    }
    VisitPreOrder(object, [](SceneObject* o) { o->destroyRequested_ = true; });
    if (object->activeInHierarchy()) {
        object->PropagateActivation(false);
    }
    // Callbacks run across the whole subtree before anything is deleted, so OnDestroy can still
    // reach parents and children.
    VisitPreOrder(object, [](SceneObject* o) {
        // The size is read again on each pass because OnDestroy may add components.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            c->destroyRequested_ = true;
            c->StopAllTasks();
            DeactivateComponent(c);
            if (c->awoken_) {
                Guard(c, "OnDestroy", &Component::OnDestroy);
            }
        }
    });
    object->Detach();
    delete object;
}

void Runtime::RunDeferredDestroys() {
    auto& r = R();
    // Callbacks may call Destroy again; looping until the queue is empty handles those requests in
    // the same pass.
    while (!r.destroyQueue.empty()) {
        auto queue = std::move(r.destroyQueue);
        r.destroyQueue.clear();
        for (auto& entry : queue) {
            // An entry may already be gone, for example a component whose object was queued ahead
            // of it.
            if (!entry.token->alive) {
                continue;
            }
            if (auto* object = dynamic_cast<SceneObject*>(entry.object)) {
                DestroyObjectNow(object);
            } else if (auto* component = dynamic_cast<Component*>(entry.object)) {
                DestroyComponentNow(component);
            }
        }
    }
}

int Runtime::AddFrameHook(FrameStage stage, std::function<void()> hook) {
    auto& r = R();
    r.hooks.push_back({r.nextHookId, stage, std::move(hook), false});
    return r.nextHookId++;
}

void Runtime::RemoveFrameHook(int id) {
    auto& r = R();
    for (auto& hook : r.hooks) {
        if (hook.id == id) {
            hook.removed = true;
        }
    }
    if (r.hookWalkDepth == 0) {
        std::erase_if(r.hooks, [](const Hook& h) { return h.removed; });
    }
}

void Runtime::RunStage(FrameStage stage) {
    RunHooks(stage);
}

void Runtime::Post(std::function<void()> work) {
    auto& r = R();
    std::lock_guard lock(r.postedMutex);
    r.posted.push_back(std::move(work));
}

void Runtime::RunFrame() {
    auto& r = R();
    Time::BeginFrame();
    RunHooks(FrameStage::POLL_INPUT);
    DrainPosted();
    SceneManager::ProcessPendingLoads();

    // Moved out so that components enabled by a Start callback wait for the next frame.
    auto starting = std::move(r.pendingStart);
    r.pendingStart.clear();
    for (auto& entry : starting) {
        if (!entry.token->alive) {
            continue;
        }
        auto* c = static_cast<Component*>(entry.object);
        // One disabled since queueing is skipped here; enabling it again queues it anew.
        if (!c->started_ && c->enabledCalled_) {
            c->started_ = true;
            Guard(c, "Start", &Component::Start);
        }
    }
    // With two steps due, FixedUpdate, the fixed hooks and the fixed tasks all run twice before
    // the single Update.
    for (int step = Time::TakeFixedSteps(); step > 0; --step) {
        Time::AdvanceFixedStep();
        // Components enabled during the walk are appended past this count and wait for the next
        // one. Indexing survives a reallocation, and a component disabled meanwhile reads as null.
        const size_t fixedCount = r.enabled.size();
        for (size_t i = 0; i < fixedCount; ++i) {
            if (Component* c = r.enabled[i]; c && c->started_) {
                Guard(c, "FixedUpdate", &Component::FixedUpdate);
            }
        }
        RunHooks(FrameStage::FIXED_STEP);
        Tasks::ResumeFixedUpdateTasks();
    }
    const size_t count = r.enabled.size();
    for (size_t i = 0; i < count; ++i) {
        if (Component* c = r.enabled[i]; c && c->started_) {
            Guard(c, "Update", &Component::Update);
        }
    }
    Tasks::ResumeFrameTasks();
    // Counted afresh, so an already started component re-enabled during Update still gets
    // LateUpdate this frame.
    const size_t lateCount = r.enabled.size();
    for (size_t i = 0; i < lateCount; ++i) {
        if (Component* c = r.enabled[i]; c && c->started_) {
            Guard(c, "LateUpdate", &Component::LateUpdate);
        }
    }
    // Must stay after the indexed walks, since shrinking the list inside one would invalidate its
    // count.
    CompactEnabled();
    RunHooks(FrameStage::LAYOUT);
    RunHooks(FrameStage::DRAW);
    Tasks::ResumeEndOfFrameTasks();
    RunDeferredDestroys();
}

void Runtime::Shutdown() {
    SceneManager::Shutdown();
    // Runs before the lists are cleared, so pending objects still get OnDisable and OnDestroy.
    RunDeferredDestroys();
    Tasks::StopAll();
    auto& r = R();
    r.enabled.clear();
    r.pendingStart.clear();
    r.batchQueue.clear();
    r.batchDepth = 0;
    {
        std::lock_guard lock(r.postedMutex);
        r.posted.clear();
    }
    quitRequested_ = false;
}

}  // namespace engine
