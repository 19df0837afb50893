/*
 * Checks how a live subtree is duplicated and how objects keep or lose their world placement when
 * they change parent. A copy is built from the fields a component describes to the registry, so
 * Holder describes its values and references but not its counter, and the difference shows what is
 * carried over. The fixture registers Holder for each test and removes it again once the runtime
 * is shut down. Placement is compared in world space, because the local values are expected to
 * differ. The last test covers layers, from templates and set directly.
 */
#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/ObjectCloner.hpp"
#include "engine/templates/Template.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using engine::ObjectCloner;
using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

namespace {

// A component with a value, a reference inside its subtree and one outside it.
struct Holder : engine::Component {
    int count = 0;
    std::string label;
    Ref<SceneObject> inner;
    Ref<SceneObject> outer;
    Ref<Holder> sibling;
    // Left out of DescribeFields, so a copy starts at zero and its own Awake brings it to 1.
    int awakes = 0;
    void Awake() override { ++awakes; }
    // These names and members are what the cloner can copy. A member added to the struct but not
    // here would keep its default in the copy.
    static void DescribeFields(engine::FieldList<Holder>& f) {
        f.Field("count", &Holder::count).Field("label", &Holder::label);
        f.Field("inner", &Holder::inner).Field("outer", &Holder::outer).Field("sibling", &Holder::sibling);
    }
};

// Has no registry entry, so the cloner has no description to copy it by; it must be left out with
// a warning, not make the whole clone fail.
struct Unregistered : engine::Component {};

class ObjectClonerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ComponentRegistry::Register<Holder>("Test::Holder"); }
    // The runtime goes first, so Holder's entry still exists while the remaining objects are torn
    // down.
    void TearDown() override {
        engine::Runtime::Shutdown();
        engine::ComponentRegistry::Unregister("Test::Holder");
    }
};

// Compares with a tolerance, since world values pass through scaling and rotation and pick up
// rounding errors.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3) << what;
}

TEST_F(ObjectClonerTest, CopyKeepsLiveValuesWorldPlacementAndInnerReferences) {
    auto* outside = SceneObject::Create("Outside");
    auto* parent = SceneObject::Create("Parent");
    // The parent's offset and scale put the source at x = 100 + 2 * 10 = 120 and y = 0 + 2 * 5 =
    // 10 in the world, with a world scale of 2, 2, 1.
    parent->transform().localPosition = {100, 0, 0};
    parent->transform().localScale = {2, 2, 1};
    auto* source = SceneObject::Create("Source", parent);
    source->transform().localPosition = {10, 5, 0};
    source->SetLayer(10);
    auto* child = SceneObject::Create("Child", source);
    child->SetActive(false);
    auto* holder = source->AddComponent<Holder>();
    auto* childHolder = child->AddComponent<Holder>();
    holder->count = 7;  // changed after creation: the copy sees the live value
    holder->label = "live";
    holder->inner = child;
    holder->outer = outside;
    holder->sibling = childHolder;
    source->AddComponent<Unregistered>();

    auto* target = SceneObject::Create("Target");
    target->transform().localPosition = {-50, 20, 0};
    // A turned target makes copied local values wrong: to keep the source's world rotation of 0,
    // the copy needs a local rotation of -90 here.
    target->transform().localRotation = 90;
    engine::LogCapture log;
    SceneObject* copy = ObjectCloner::Clone(*source, target);

    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), target);
    ExpectNear(copy->transform().position(), source->transform().position(), "world position");
    ExpectNear(copy->transform().lossyScale(), source->transform().lossyScale(), "world scale");
    EXPECT_NEAR(copy->transform().worldRotation(), 0.0f, 1e-4);
    EXPECT_EQ(copy->layer(), 10);
    auto* copied = copy->GetComponent<Holder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, holder);
    EXPECT_EQ(copied->count, 7);
    EXPECT_EQ(copied->label, "live");
    EXPECT_EQ(copied->awakes, 1);  // undescribed state starts afresh; woken as a new component
    SceneObject* copiedChild = copy->Find("Child");
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_FALSE(copiedChild->activeSelf());
    // References into the cloned subtree are redirected to the matching object or component of the
    // copy, while the one pointing outside it still names the original object.
    EXPECT_EQ(copied->inner.Get(), copiedChild);
    EXPECT_EQ(copied->sibling.Get(), copiedChild->GetComponent<Holder>());
    EXPECT_EQ(copied->outer.Get(), outside);
    EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "Clone of 'Source' leaves out"));

    // the copy lives on its own
    engine::Object::Destroy(source);
    // Lets the destruction of the source and its child take effect. Had inner kept pointing at the
    // source's child, it would be lost here.
    engine::Runtime::RunFrame();
    EXPECT_TRUE(copied->IsAlive());
    EXPECT_EQ(copied->inner.Get(), copiedChild);
}

TEST_F(ObjectClonerTest, UiCopyKeepsItsRectangle) {
    auto* canvas = SceneObject::Create("Canvas");
    engine::ui::RectTransform::Of(canvas)->SetSizeDelta({800, 600});
    auto* source = SceneObject::Create("Button", canvas);
    auto* rect = engine::ui::RectTransform::Of(source);
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta({120, 40});
    rect->SetAnchoredPosition({30, -20});
    // Source and copy share the canvas as parent, so the rectangle's values should come through
    // unchanged.
    SceneObject* copy = ObjectCloner::Clone(*source, canvas);
    // Find returns null for an object without a rectangle, so a result here shows that the clone
    // brought one along.
    auto* copiedRect = engine::ui::RectTransform::Find(copy);
    ASSERT_NE(copiedRect, nullptr);
    EXPECT_EQ(copiedRect->sizeDelta(), (engine::Vec2{120, 40}));
    EXPECT_EQ(copiedRect->anchorMin(), (engine::Vec2{0, 1}));
    EXPECT_EQ(copiedRect->pivot(), (engine::Vec2{0, 1}));
    EXPECT_EQ(copiedRect->anchoredPosition(), (engine::Vec2{30, -20}));
}

// The name is only printed with a failed check, to tell which parent caused it.
struct ReparentCase {
    const char* name;
    Vec3 parentPosition;
    float parentRotation;
    Vec3 parentScale;
};

TEST_F(ObjectClonerTest, ReparentKeepsWorldPositionWhenAsked) {
    const ReparentCase cases[] = {
        {"moved", {100, -40, 0}, 0, {1, 1, 1}},
        {"rotated", {0, 0, 0}, 90, {1, 1, 1}},
        {"scaled and rotated", {10, 10, 0}, 45, {2, 2, 1}},
    };
    for (const auto& c : cases) {
        auto* object = SceneObject::Create("Object");
        object->transform().localPosition = {30, 40, 0};
        object->transform().localRotation = 10;
        auto* parent = SceneObject::Create("Parent");
        parent->transform().localPosition = c.parentPosition;
        parent->transform().localRotation = c.parentRotation;
        parent->transform().localScale = c.parentScale;
        // With true, the local values are recomputed against the new parent. In "moved" the local
        // position becomes 30 - 100 = -70 and 40 + 40 = 80; in "rotated" the local rotation
        // becomes 10 - 90 = -80; a parent scale of 2 needs a local scale of 0.5.
        object->SetParent(parent, true);
        EXPECT_EQ(object->parent(), parent) << c.name;
        ExpectNear(object->transform().position(), {30, 40, 0}, c.name);
        EXPECT_NEAR(object->transform().worldRotation(), 10.0f, 1e-3) << c.name;
        ExpectNear(object->transform().lossyScale(), {1, 1, 1}, c.name);
        // without it the local values stay and the world position moves with the parent
        auto* other = SceneObject::Create("Other");
        object->SetParent(other, false);
        // "Other" is left at the origin, unturned and unscaled, so under it the local and the
        // world position must coincide.
        ExpectNear(object->transform().localPosition, object->transform().position(), c.name);
        // Clears the objects of this round, so the next case starts from an empty runtime.
        engine::Runtime::Shutdown();
    }
}

TEST_F(ObjectClonerTest, LayersComeFromTemplatesAndBadOnesAreRefused) {
    auto t = engine::Template::Parse("Layered", R"({"name": "Root", "layer": 10, "children": [{"name": "Child"}]})");
    ASSERT_TRUE(t);
    SceneObject* root = engine::TemplateLoader::Instantiate(*t);
    EXPECT_EQ(root->layer(), 10);
    // A child without a "layer" of its own gets 0; it does not take over its parent's 10.
    EXPECT_EQ(root->Find("Child")->layer(), 0);
    engine::LogCapture log;
    root->SetLayer(32);
    // The refused call leaves the earlier layer in place. A negative layer in a template is caught
    // sooner, when the text is parsed.
    EXPECT_EQ(root->layer(), 10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Layer 32 refused on 'Root'"));
    EXPECT_FALSE(engine::Template::Parse("Bad", R"({"name": "Root", "layer": -1})"));
}

}  // namespace
