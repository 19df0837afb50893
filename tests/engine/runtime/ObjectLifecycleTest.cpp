/*
 * Pins down when component callbacks run as objects are created, switched on and off, and
 * destroyed, and also covers lookup by path, transforms and frame hooks. Recording components
 * append a tagged name for each callback to one shared list, and the tests compare that list as a
 * whole, so an extra, lacking or misplaced call fails. Some callbacks come inside the call that
 * causes them and others only when a frame is run, which is why the place of each Frame call
 * matters.
 */
#include "RuntimeFixture.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneObject.hpp"

#include <string>
#include <vector>

using engine::Component;
using engine::SceneObject;

namespace {

// Lives as long as the process, so the fixture empties it before each test.
std::vector<std::string> calls;

struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void Update() override { calls.push_back(tag + ".Update"); }
    void LateUpdate() override { calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

// Counts before it throws, so the number shows how often the callback was entered even though it
// never finishes.
struct Thrower : Component {
    int updates = 0;
    void Update() override {
        ++updates;
        throw std::runtime_error("boom");
    }
};

// Looks up its sibling in Awake: only works if the whole batch exists first.
struct NeedsSibling : Component {
    bool found = false;
    void Awake() override { found = gameObject()->parent()->Find("sibling") != nullptr; }
};

class ObjectLifecycle : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        calls.clear();
    }
};

// Awake and OnEnable run inside AddComponent, before any frame. Start waits for the first frame
// and comes once, so the second frame adds just Update and LateUpdate.
TEST_F(ObjectLifecycle, CallbacksRunInEngineOrder) {
    auto* o = SceneObject::Create("o");
    o->AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Frame();
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate",
                                               "r.Update", "r.LateUpdate"}));
}

// A component added to an inactive object gets no callback, not even Awake, and a frame does not
// change that. Its first activation makes up for the whole sequence.
TEST_F(ObjectLifecycle, InactiveObjectWakesOnlyWhenActivated) {
    auto* o = SceneObject::Create("o");
    o->SetActive(false);
    o->AddComponent<Recorder>();
    Frame();
    EXPECT_TRUE(calls.empty());
    o->SetActive(true);
    Frame();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(ObjectLifecycle, DeactivatingParentDisablesChildrenButNotInactiveOnes) {
    auto* parent = SceneObject::Create("p");
    auto* child = SceneObject::Create("c", parent);
    auto* hidden = SceneObject::Create("h", parent);
    hidden->SetActive(false);
    child->AddComponent<Recorder>("c");
    hidden->AddComponent<Recorder>("h");
    // Drops the Awake and OnEnable of "c", so that only the effect of switching off the parent is
    // compared. "h" has nothing to drop, as its object was inactive when the component was added.
    calls.clear();
    parent->SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // activeSelf is the object's own switch and is untouched by the parent; activeInHierarchy also
    // takes the ancestors into account.
    EXPECT_TRUE(child->activeSelf());
}

// Destroy only marks the object: the next frame still runs Update and LateUpdate on the child,
// then OnDisable and OnDestroy. Destroying the parent takes the child's components along, and a
// Ref to either turns false instead of dangling.
TEST_F(ObjectLifecycle, DestroyIsDeferredToEndOfFrameAndRefsEmpty) {
    auto* parent = SceneObject::Create("p");
    auto* child = SceneObject::Create("c", parent);
    auto* recorder = child->AddComponent<Recorder>("c");
    engine::Ref<SceneObject> parentRef(parent);
    engine::Ref<Recorder> recorderRef(recorder);
    Frame();
    calls.clear();

    engine::Object::Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    Frame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
}

TEST_F(ObjectLifecycle, DestroyingAComponentLeavesItsObject) {
    auto* o = SceneObject::Create("o");
    auto* r = o->AddComponent<Recorder>();
    engine::Object::Destroy(r);
    Frame();
    EXPECT_TRUE(o->IsAlive());
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
}

TEST_F(ObjectLifecycle, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
    engine::LogCapture log;
    auto* o = SceneObject::Create("o");
    auto* thrower = o->AddComponent<Thrower>();
    o->AddComponent<Recorder>();
    Frame();
    Frame();
    // Two calls in two frames: a component that throws is not switched off. The Recorder on the
    // same object also gets both of its updates.
    EXPECT_EQ(thrower->updates, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "boom"));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.Update"), 2);
}

// Outside a batch, Awake would run inside AddComponent, before "sibling" is created, and found
// would stay false. The batch holds Awake back until EndActivationBatch.
TEST_F(ObjectLifecycle, ActivationBatchWakesAfterAllObjectsExist) {
    auto* root = SceneObject::Create("root");
    engine::Runtime::BeginActivationBatch();
    auto* first = SceneObject::Create("first", root);
    auto* probe = first->AddComponent<NeedsSibling>();
    SceneObject::Create("sibling", root);
    engine::Runtime::EndActivationBatch();
    EXPECT_TRUE(probe->found);
}

TEST_F(ObjectLifecycle, FindAndPath) {
    auto* a = SceneObject::Create("a");
    auto* b = SceneObject::Create("b", a);
    auto* c = SceneObject::Create("c", b);
    EXPECT_EQ(a->Find("b/c"), c);
    EXPECT_EQ(a->Find("b/x"), nullptr);
    // An empty path names the object itself, while a path with an unknown part gives null.
    EXPECT_EQ(a->Find(""), a);
    EXPECT_EQ(c->Path(), "a/b/c");
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Find("a/b"), b);
}

// A local point is scaled, then rotated, then moved: (1, 0) becomes (2, 0), after 90 degrees (0,
// 2), and with the offset (10, 2). InverseTransformPoint undoes the steps in reverse order.
TEST_F(ObjectLifecycle, TransformComposesParents) {
    auto* parent = SceneObject::Create("p");
    parent->transform().localPosition = {10, 0, 0};
    parent->transform().localScale = {2, 2, 1};
    parent->transform().localRotation = 90;
    auto* child = SceneObject::Create("c", parent);
    child->transform().localPosition = {1, 0, 0};
    const auto world = child->transform().position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.y, 2, 1e-4);
    const auto back = parent->transform().InverseTransformPoint(world);
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    // SetPosition takes world coordinates. To land on the world origin under this parent, the
    // child needs the local position (0, 5): scaled (0, 10), rotated (-10, 0), moved (0, 0).
    child->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child->transform().position().x, 0, 1e-4);
    EXPECT_NEAR(child->transform().position().y, 0, 1e-4);
}

}  // namespace

namespace {

class FrameHooks : public RuntimeFixture {};

TEST_F(FrameHooks, HooksAddedOrRemovedDuringAStageTakeEffectSafely) {
    std::vector<std::string> ran;
    int second = 0;
    int first = 0;
    int added = 0;
    // The hook captures the ids by reference, since neither id is known when the lambda is made.
    // Both are set before the first Frame runs it.
    first = engine::Runtime::AddFrameHook(engine::FrameStage::DRAW, [&] {
        ran.push_back("first");
        // A hook may remove itself while it is running, and the rest of its body still executes.
        engine::Runtime::RemoveFrameHook(first);
        engine::Runtime::RemoveFrameHook(second);
        added = engine::Runtime::AddFrameHook(engine::FrameStage::DRAW, [&] { ran.push_back("added"); });
    });
    second = engine::Runtime::AddFrameHook(engine::FrameStage::DRAW, [&] { ran.push_back("second"); });
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}))
        << "a hook removed this stage does not run; one added waits";
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "added"}));
    engine::Runtime::RemoveFrameHook(added);  // hooks outlive Shutdown
}

}  // namespace
