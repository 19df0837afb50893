/*
 * Exercises PrefabParent, a slot that loads a template by address and keeps one instance of it
 * under its own object. The tests follow the slot from SetUrl through loading to loaded, where the
 * onLoad action runs once and is cleared, and back to empty through DestroyPrefab. Loading takes
 * frames, so they wait on isLoaded or on a log line, and run a further frame before counting
 * children, because destroyed objects leave at the end of a frame. Objects and templates handed
 * over directly skip the address step.
 */
#include "AssetManagersFixture.hpp"
#include "engine/log/Log.hpp"
#include "framework/assets/PrefabParent.hpp"

namespace {

using Slot = PrefabParent<Demo::WindowScript>;

class PrefabParentTest : public AssetManagersFixture {
protected:
    void SetUp() override {
        AssetManagersFixture::SetUp();
        PublishUi();
        // The slot's object starts without children, which is what lets Instances count prefab
        // instances by child count.
        slot = engine::SceneObject::Create("Slot")->AddComponent<Slot>();
    }
    std::string Address(const std::string& asset) const { return BundleAddress("ui") + "#" + asset; }
    // Live children of the slot's object (destroyed ones are gone after the frame).
    size_t Instances() const { return slot->gameObject()->childCount(); }

    Slot* slot = nullptr;
    int loads = 0;
};

TEST_F(PrefabParentTest, LoadsOnceAndRunsEachNewOnLoadForTheSameAddress) {
    slot->SetAction([&] { ++loads; });
    slot->SetUrl(Address("Window"));
    EXPECT_TRUE(slot->isLoading());
    ASSERT_TRUE(FramesUntil([&] { return slot->isLoaded(); }));
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(slot->script->awokeWithTitle);
    EXPECT_EQ(slot->obj->parent(), slot->gameObject());

    // The second action adds 10 so the sum tells who ran: 1 + 10 = 11 means the old action was not
    // repeated and the new one ran once.
    slot->SetAction([&] { loads += 10; });
    slot->SetUrl(Address("Window"));
    EXPECT_EQ(loads, 11) << "the same address runs the new action at once";
    Frame();
    EXPECT_EQ(Instances(), 1u);
    // The action is dropped after it has run, so a later load cannot trigger it again.
    EXPECT_FALSE(slot->onLoad);
}

TEST_F(PrefabParentTest, AnotherAddressWhileLoadedReplacesTheInstance) {
    slot->SetUrl(Address("Window"));
    ASSERT_TRUE(FramesUntil([&] { return slot->isLoaded(); }));
    // The Ref turns false once its object is destroyed, so it can be tested after the frame where
    // a raw pointer would dangle.
    engine::Ref<engine::SceneObject> first = slot->obj;
    const std::string other = BundleAddress("ui", 1, 5) + "#Window";  // another text for the same template
    slot->SetUrl(other);
    EXPECT_EQ(slot->prefabUrl, other);
    EXPECT_TRUE(slot->isLoaded()) << "the template is cached by now: answered at once";
    Frame();
    EXPECT_FALSE(first) << "the old instance was destroyed";
    EXPECT_EQ(Instances(), 1u);
}

TEST_F(PrefabParentTest, AnotherAddressWhileLoadingIsIgnored) {
    slot->SetUrl(Address("Window"));
    // While a load is pending the slot keeps its first address; a caller that wants another one
    // has to call DestroyPrefab first, as the next test does.
    slot->SetUrl(Address("Other"));
    EXPECT_EQ(slot->prefabUrl, Address("Window"));
    ASSERT_TRUE(FramesUntil([&] { return slot->isLoaded(); }));
    EXPECT_EQ(slot->prefabUrl, Address("Window"));
}

TEST_F(PrefabParentTest, AnAnswerForAnAddressLeftBehindIsDestroyedNotShown) {
    slot->SetUrl(Address("Window"));
    // Forgets the address while its load is still pending, so an answer for it can arrive when the
    // slot already wants another one.
    slot->DestroyPrefab();
    const std::string second = BundleAddress("ui", 1, 7) + "#Window";
    slot->SetUrl(second);
    ASSERT_TRUE(FramesUntil([&] { return slot->isLoaded(); }));
    // The extra frames give a late answer for the first address time to arrive; if it were kept,
    // there would be two children.
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_EQ(slot->prefabUrl, second);
    EXPECT_EQ(Instances(), 1u);
}

TEST_F(PrefabParentTest, DestroyPrefabOnAnEmptySlotOnlyClearsTheFields) {
    slot->SetAction([&] { ++loads; });
    slot->DestroyPrefab();
    EXPECT_TRUE(slot->prefabUrl.empty());
    EXPECT_FALSE(slot->isLoaded());
    // DestroyPrefab neither runs nor clears the action, so one set beforehand still serves the
    // next load.
    EXPECT_TRUE(slot->onLoad) << "onLoad is kept";
    EXPECT_EQ(loads, 0);
}

struct StuckCase {
    const char* label;
    const char* asset;
    const char* expected;
};

// Two ways to get stuck: the template loads but lacks the script the slot is typed for, or the
// bundle has no such template.
const StuckCase kStuck[] = {
    {"no_script", "NoScript", "Prefab NoScript does not contain Demo::WindowScript"},
    {"no_template", "Absent", "Prefab is null - "},
};

class PrefabParentStuckTest : public PrefabParentTest, public ::testing::WithParamInterface<StuckCase> {};

TEST_P(PrefabParentStuckTest, LogsOnceAndStaysLoading) {
    engine::LogCapture log;
    slot->SetAction([&] { ++loads; });
    slot->SetUrl(Address(GetParam().asset));
    ASSERT_TRUE(FramesUntil([&] { return log.Contains(GetParam().expected); }));
    // Runs on after the first message, so an error repeated per frame would raise the count above
    // one.
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_EQ(log.Count(GetParam().expected), 1u);
    // A failed load does not return the slot to empty. As it still counts as loading, it would
    // ignore a new address until DestroyPrefab is called.
    EXPECT_TRUE(slot->isLoading());
    EXPECT_EQ(loads, 0);
    slot->DestroyPrefab();
    Frame();
    EXPECT_EQ(Instances(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefabParentStuckTest, ::testing::ValuesIn(kStuck),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PrefabParentTest, ARefusedAddressLeavesTheSlotEmpty) {
    engine::LogCapture log;
    slot->SetUrl("not an address");
    EXPECT_TRUE(log.Contains("Invalid asset url: not an address"));
    // Unlike a failed load, a malformed address is turned down at once and leaves no pending
    // state, so the next SetUrl works without DestroyPrefab.
    EXPECT_TRUE(slot->prefabUrl.empty());
    slot->SetUrl(Address("Window"));
    ASSERT_TRUE(FramesUntil([&] { return slot->isLoaded(); }));
}

TEST_F(PrefabParentTest, AdoptsAnExistingObjectKeepingItsWorldPosition) {
    auto* holder = engine::SceneObject::Create("Holder");
    holder->transform().localPosition = {100, 0, 0};
    slot->gameObject()->transform().localPosition = {30, 0, 0};
    auto* tutorial = engine::SceneObject::Create("Existing", holder);
    tutorial->transform().localPosition = {5, 6, 0};
    tutorial->AddComponent<Demo::WindowScript>();
    slot->SetAction([&] { ++loads; });
    slot->SetPrefabFromOther(tutorial, "");
    EXPECT_TRUE(slot->isLoaded());
    // With an empty address argument the object's own name is stored as prefabUrl.
    EXPECT_EQ(slot->prefabUrl, "Existing");
    EXPECT_EQ(tutorial->parent(), slot->gameObject());
    // The holder's 100 plus the local 5 gives 105. Had the local position been kept under the slot
    // at 30, x would be 35.
    EXPECT_EQ(tutorial->transform().position(), (engine::Vec3{105, 6, 0}));
    EXPECT_EQ(loads, 1);
    slot->SetAction([&] { ++loads; });
    slot->SetPrefabFromOther(tutorial, "");
    EXPECT_EQ(loads, 1) << "an already loaded slot does not run onLoad when adopting";
}

TEST_F(PrefabParentTest, InstantiatesAGivenTemplate) {
    auto library = std::make_shared<engine::TemplateLibrary>("local");
    // The JSON has no name, so the "Local" expected in prefabUrl is the name given to the library
    // here.
    library->AddTemplate("Local", R"({"components": [{"type": "Demo::WindowScript"}]})");
    slot->SetAction([&] { ++loads; });
    slot->SetPrefabFromObject(library->LoadTemplate("Local"), "");
    EXPECT_TRUE(slot->isLoaded());
    EXPECT_EQ(slot->prefabUrl, "Local");
    EXPECT_EQ(loads, 1);
}

}  // namespace
