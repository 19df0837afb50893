/*
 * Loads small registered scenes and checks the order in which old objects go and new ones wake,
 * which objects outlive a load, and what listeners see. Each scene is a builder function that
 * creates one object with a probe, and the probe writes its waking and destruction to a shared
 * list. LoadScene switches at once, whereas LoadSceneAsync needs a frame to take effect.
 */
#include "RuntimeFixture.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneObject.hpp"

#include <string>
#include <vector>

using engine::SceneManager;
using engine::SceneObject;

namespace {

std::vector<std::string> events;

struct Probe : engine::Component {
    std::string tag;
    explicit Probe(std::string t) : tag(std::move(t)) {}
    void Awake() override { events.push_back(tag + ".Awake"); }
    void OnDestroy() override { events.push_back(tag + ".OnDestroy"); }
};

class SceneManagerTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        events.clear();
        SceneManager::RegisterScene(
            "A", [](engine::Scene&) { SceneObject::Create("a")->AddComponent<Probe>("a"); });
        SceneManager::RegisterScene(
            "B", [](engine::Scene&) { SceneObject::Create("b")->AddComponent<Probe>("b"); });
    }
};

// Until the frame runs, the operation is not done and "A" stays the active scene. The event list
// proves the order of the switch: the probe of "a" is destroyed before the one of "b" wakes.
TEST_F(SceneManagerTest, AsyncLoadDestroysOldSceneBeforeNewObjectsWake) {
    ASSERT_TRUE(SceneManager::LoadScene("A"));
    auto op = SceneManager::LoadSceneAsync("B");
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
    EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnDestroy", "b.Awake"}));
}

TEST_F(SceneManagerTest, KeptObjectsSurviveLoads) {
    SceneManager::LoadScene("A");
    auto* kept = SceneObject::Create("kept");
    auto* child = SceneObject::Create("child", kept);
    SceneManager::DontDestroyOnLoad(child);  // keeps its whole root
    engine::Ref<SceneObject> ref(kept);
    SceneManager::LoadScene("B");
    EXPECT_TRUE(ref);
    // Keeping the child moves its root "kept" to the persistent scene, which is why the load of
    // "B" leaves it alive.
    EXPECT_EQ(kept->scene(), &SceneManager::PersistentScene());
}

TEST_F(SceneManagerTest, UnknownSceneIsRefusedWithLogLine) {
    engine::LogCapture log;
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Nope"));
}

TEST_F(SceneManagerTest, LoadedListenersSeeTheNewScene) {
    std::string seen;
    const int id = SceneManager::AddSceneLoadedListener([&](engine::Scene& s) { seen = s.name(); });
    SceneManager::LoadSceneAsync("B");
    Frame();
    EXPECT_EQ(seen, "B");
    // The listener refers to the local variable seen, so it has to be removed before the test
    // returns. The load of "A" then shows that it is no longer called.
    SceneManager::RemoveSceneLoadedListener(id);
    SceneManager::LoadScene("A");
    EXPECT_EQ(seen, "B");
}

}  // namespace
