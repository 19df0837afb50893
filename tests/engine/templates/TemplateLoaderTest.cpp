/*
 * Checks the way from JSON text to live scene objects: a library stores the text, LoadTemplate
 * turns it into a template, and TemplateLoader creates the objects, fills the components' fields
 * and then wakes them. The components in Army stand for the kinds of field a template can set, and
 * each describes its fields once, for the loader and the registry alike. The fixture supplies a
 * library, a manual clock and an active scene. Failures are held to a strict rule: one error line,
 * no object returned, and the scene or target left as it was.
 */
#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/TemplateLibrary.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::Ref;
using engine::SceneObject;
using engine::Template;
using engine::TemplateLoader;

namespace Army {

struct Label : engine::Component {
    std::string text;
    engine::Color color;
    static void DescribeFields(engine::FieldList<Label>& f) {
        f.Field("text", &Label::text).Field("color", &Label::color);
    }
};

// Templates give the number, so "kind": 1 binds as ARCHER; renumbering would change what existing
// templates mean.
enum class UNIT_KIND { INFANTRY = 0, ARCHER = 1 };

// Records in Awake what it saw, so the test can tell fields were bound before any component woke.
struct TrainingScript : engine::Component {
    std::string label;
    int32_t count = 0;
    UNIT_KIND kind = UNIT_KIND::INFANTRY;
    std::vector<int> levels;
    engine::Vec2 offset;
    Ref<SceneObject> panel;
    Ref<Label> title;
    std::vector<Ref<SceneObject>> rows;
    std::shared_ptr<Template> rowTemplate;
    std::shared_ptr<engine::Sprite> icon;
    // Together with awakeSawRows this keeps what was bound at the moment of waking. Looking at the
    // fields after Instantiate could not tell whether they were set before or after Awake.
    std::string awakeTitle;
    bool awakeSawRows = false;
    std::string scale;

    // Bound in place of the member itself. The added prefix proves that the loader went through
    // the setter: "big" must end up as "set:big".
    void SetScale(std::string s) { scale = "set:" + s; }

    void Awake() override {
        // Needs two things to be ready: the reference to the label, and the text of that label,
        // which sits on another object further down the tree.
        awakeTitle = title ? title->text : "<none>";
        awakeSawRows = rows.size() == 2 && rows[0] && rows[1];
    }
    // The names here are the keys used in the JSON. A Ref<SceneObject> takes an object path, while
    // a Ref<Label> takes the same kind of path and picks the component on that object.
    static void DescribeFields(engine::FieldList<TrainingScript>& f) {
        f.Field("label", &TrainingScript::label)
            .Field("count", &TrainingScript::count)
            .Field("kind", &TrainingScript::kind)
            .Field("levels", &TrainingScript::levels)
            .Field("offset", &TrainingScript::offset)
            .Field("panel", &TrainingScript::panel)
            .Field("title", &TrainingScript::title)
            .Field("rows", &TrainingScript::rows)
            .Field("rowTemplate", &TrainingScript::rowTemplate)
            .Field("icon", &TrainingScript::icon)
            .Field("scale", &TrainingScript::SetScale);
    }
};

// Inherits the label's fields and adds one.
struct BoldLabel : Label {
    bool bold = false;
    static void DescribeFields(engine::FieldList<BoldLabel>& f) {
        // Inherit brings in "text" and "color". Without it those keys would be unknown to
        // BoldLabel, and the template's text would not reach the base.
        f.Inherit<Label>().Field("bold", &BoldLabel::bold);
    }
};

// A list of records holding references: a field only a custom binder can read.
struct Squad : engine::Component {
    struct Member {
        std::string name;
        Ref<SceneObject> post;
    };
    std::vector<Member> members;
    bool awoke = false;
    void Awake() override { awoke = true; }
    static void DescribeFields(engine::FieldList<Squad>& f) {
        // Reads the list by hand, as the struct inside it has no description of its own. Each
        // record is built in a local Member and moved into the list after both keys are read; the
        // context is passed on so that "post" can be resolved as a reference.
        f.Custom("members", [](Squad& squad, const boost::json::value& value, engine::FieldContext& context) {
            engine::fields::ForEachRecord(value, "{name, post}", [&](const boost::json::object& record) {
                Member member;
                engine::fields::ReadKey(record, "name", member.name, context);
                engine::fields::ReadKey(record, "post", member.post, context);
                squad.members.push_back(std::move(member));
            });
        });
    }
};

}  // namespace Army

// The qualified names are what "type" in a template must match, including the namespace.
ENGINE_REGISTER_COMPONENT(Army::Squad);
ENGINE_REGISTER_COMPONENT(Army::Label);
ENGINE_REGISTER_COMPONENT(Army::TrainingScript);
ENGINE_REGISTER_COMPONENT(Army::BoldLabel);

namespace {

// Paths after "#" start at the template's root, so "#Panel/Title" goes two levels down, and the
// "template:" prefix names another template of the library. "unknownKey" has no field behind it
// and must not stop the window from loading.
constexpr const char* kWindow = R"({
  "name": "TrainingWindow",
  "transform": {"position": [10, 20], "scale": [2, 2, 1]},
  "components": [{"type": "Army::TrainingScript", "label": "Barracks", "count": 3, "kind": 1,
                  "levels": [1, 2], "offset": {"x": 4, "y": 5}, "panel": "#Panel", "title": "#Panel/Title",
                  "rows": ["#Panel/Row", "#Footer"], "rowTemplate": "template:TrainingRow",
                  "icon": "sword", "scale": "big", "unknownKey": 5}],
  "children": [
    {"name": "Panel", "children": [
      {"name": "Title", "components": [{"type": "Army::Label", "text": "Train", "color": "#FF000080"}]},
      {"name": "Row", "active": false, "components": [{"type": "Army::BoldLabel", "text": "r", "bold": true}]}
    ]},
    {"name": "Footer"}
  ]
})";

constexpr const char* kRow = R"({"name": "Row", "components": [{"type": "Army::Label", "text": "row"}]})";

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is installed for the whole process, so TearDown sets it back to null after the
        // runtime has shut down.
        clock = std::make_shared<engine::ManualClock>();
        engine::Time::SetClock(clock);
        library = std::make_shared<engine::TemplateLibrary>("army");
        // The window goes in before the row and the sprite it mentions, so adding a template must
        // not yet require the names in it to exist.
        library->AddTemplate("TrainingWindow", kWindow);
        library->AddTemplate("TrainingRow", kRow);
        library->AddSprite("sword", std::make_shared<engine::Sprite>());
        engine::SceneManager::RegisterScene("Test", [](engine::Scene&) {});
        // Gives the tests an active scene with no content of its own. RootCount dereferences that
        // scene and would have nothing to read without it.
        engine::SceneManager::LoadScene("Test");
    }
    void TearDown() override {
        engine::Runtime::Shutdown();
        engine::Time::SetClock(nullptr);
    }
    // Counts the top-level objects, so a test can notice one left behind outside the parent it was
    // meant for.
    size_t RootCount() const { return engine::SceneManager::GetActiveScene()->roots().size(); }

    std::shared_ptr<engine::ManualClock> clock;
    std::shared_ptr<engine::TemplateLibrary> library;
};

TEST_F(TemplateTest, BindsValuesReferencesTemplatesAndSpritesBeforeAnyComponentWakes) {
    auto t = library->LoadTemplate("TrainingWindow");
    ASSERT_TRUE(t);
    SceneObject* root = TemplateLoader::Instantiate(*t);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "TrainingWindow");
    // The template gives two numbers for the position, and z is then 0.
    EXPECT_EQ(root->transform().localPosition, (engine::Vec3{10, 20, 0}));
    EXPECT_EQ(root->transform().localScale, (engine::Vec3{2, 2, 1}));

    auto* script = root->GetComponent<Army::TrainingScript>();
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->label, "Barracks");
    EXPECT_EQ(script->count, 3);
    EXPECT_EQ(script->kind, Army::UNIT_KIND::ARCHER);
    EXPECT_EQ(script->levels, (std::vector<int>{1, 2}));
    EXPECT_EQ(script->offset, (engine::Vec2{4, 5}));
    EXPECT_EQ(script->panel.Get(), root->Find("Panel"));
    // The same path syntax as for panel, but the field's type makes the loader deliver the Label
    // on that object.
    EXPECT_EQ(script->title.Get(), root->Find("Panel/Title")->GetComponent<Army::Label>());
    EXPECT_EQ(script->scale, "set:big");
    EXPECT_EQ(script->icon, library->LoadSprite("sword"));
    // Filled in Awake, so this shows that the title's text was bound before the script woke.
    EXPECT_EQ(script->awakeTitle, "Train");
    EXPECT_TRUE(script->awakeSawRows);
    EXPECT_FLOAT_EQ(script->title->color.r, 1.0f);
    // The last pair of digits in "#FF000080" is the alpha: hexadecimal 80 is 128, and 128 / 255 is
    // about 0.502.
    EXPECT_NEAR(script->title->color.a, 128.0f / 255.0f, 1e-6);

    // The inactive row exists with its inherited fields bound.
    auto* row = root->Find("Panel/Row");
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->activeSelf());
    auto* bold = row->GetComponent<Army::BoldLabel>();
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bold->text, "r");
    EXPECT_TRUE(bold->bold);

    ASSERT_TRUE(script->rowTemplate);
    // A template held in a field is ready for use: it can be instantiated under a chosen parent
    // while the window is already live.
    SceneObject* made = TemplateLoader::Instantiate(*script->rowTemplate, root->Find("Panel"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), root->Find("Panel"));
    EXPECT_EQ(made->GetComponent<Army::Label>()->text, "row");
}

TEST_F(TemplateTest, RectSetsTheObjectsRectTransform) {
    // A pair may be written as a list or as an object with x and y; the anchored position uses the
    // second form.
    auto t = Template::Parse("Panel", R"({"rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1],
        "sizeDelta": [-20, -10], "anchoredPosition": {"x": 5, "y": 6}},
        "children": [{"name": "Plain"}]})");
    ASSERT_TRUE(t);
    auto* made = TemplateLoader::Instantiate(*t);
    ASSERT_NE(made, nullptr);
    auto* rect = engine::ui::RectTransform::Find(made);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchorMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(rect->anchorMax(), (engine::Vec2{1, 1}));
    EXPECT_EQ(rect->pivot(), (engine::Vec2{0, 1}));
    EXPECT_EQ(rect->sizeDelta(), (engine::Vec2{-20, -10}));
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vec2{5, 6}));
    // The child has no "rect" key, so it gets no rectangle, although its parent has one.
    EXPECT_EQ(engine::ui::RectTransform::Find(made->Find("Plain")), nullptr);
}

TEST_F(TemplateTest, InstantiateIntoAdoptsAnExistingObject) {
    auto t = library->LoadTemplate("TrainingRow");
    auto* target = SceneObject::Create("Existing");
    ASSERT_TRUE(TemplateLoader::InstantiateInto(*t, *target));
    // The template's root is called "Row", but the adopted object keeps its own name.
    EXPECT_EQ(target->name(), "Existing");
    ASSERT_NE(target->GetComponent<Army::Label>(), nullptr);
    EXPECT_EQ(target->GetComponent<Army::Label>()->text, "row");
}

TEST_F(TemplateTest, FailedInstantiateIntoLeavesTheTargetAsItWas) {
    // The fault sits in the child, where "text" is a number. The root's component and position are
    // valid, so undoing them is what this test is about.
    auto t = Template::Parse("Bad", R"({"components": [{"type": "Army::Label", "text": "ok"}],
        "transform": {"position": [5, 5]},
        "children": [{"name": "C", "components": [{"type": "Army::Label", "text": 12}]}]})");
    // Parsing succeeds, because the type of a field's value is checked only when it is bound to a
    // component.
    ASSERT_TRUE(t);
    auto* target = SceneObject::Create("Existing");
    engine::LogCapture log;
    EXPECT_FALSE(TemplateLoader::InstantiateInto(*t, *target));
    // A failure deep in the tree has to leave no trace on the target: no component, no child and
    // no moved position.
    EXPECT_EQ(target->components().size(), 0u);
    EXPECT_EQ(target->childCount(), 0u);
    EXPECT_EQ(target->transform().localPosition, (engine::Vec3{}));
    EXPECT_EQ(log.Count("Template \"Bad\""), 1u);
}

TEST_F(TemplateTest, ComponentsMayStartDisabledAndCustomFieldsBindRecordsWithReferences) {
    library->AddTemplate("Squad", R"({"name": "Squad",
      "components": [{"type": "Army::Squad", "enabled": false,
                      "members": [{"name": "left", "post": "#Left"}, {"name": "root", "post": "#"}]}],
      "children": [{"name": "Left"}]})");
    auto t = library->LoadTemplate("Squad");
    ASSERT_TRUE(t);
    SceneObject* made = TemplateLoader::Instantiate(*t);
    ASSERT_NE(made, nullptr);
    auto* squad = made->GetComponent<Army::Squad>();
    ASSERT_NE(squad, nullptr);
    EXPECT_FALSE(squad->enabled());
    EXPECT_TRUE(squad->awoke) << "a disabled component still wakes";
    ASSERT_EQ(squad->members.size(), 2u);
    EXPECT_EQ(squad->members[0].name, "left");
    EXPECT_EQ(squad->members[0].post.Get(), made->Find("Left"));
    // "#" with nothing after it is the root itself.
    EXPECT_EQ(squad->members[1].post.Get(), made);
}

// Each broken template gives one error line naming it and the fault, and nothing is left in the scene.
struct FailureCase {
    const char* label;
    const char* json;  // nullptr: the template is missing
    const char* expected;
};

// The expected texts are fragments, searched for within the line. Most of these roots have no
// "name", so the path in the message starts with the template's own name: "Broken/A" is the child
// A of the template "Broken".
const FailureCase kFailures[] = {
    {"missing", nullptr, "it is missing"},
    {"broken_json", R"({"name": "W", "children": [)", "broken JSON"},
    {"not_an_object", R"([1, 2])", "root is not a JSON object"},
    {"unknown_type", R"({"children": [{"name": "A", "components": [{"type": "Army::Nope"}]}]})",
     "unknown component type \"Army::Nope\" at Broken/A"},
    {"missing_reference", R"({"components": [{"type": "Army::TrainingScript", "panel": "#Pannel"}]})",
     "reference path \"#Pannel\" does not exist"},
    {"missing_reference_in_list",
     R"({"components": [{"type": "Army::TrainingScript", "rows": ["#", "#Gone"]}]})",
     "reference path \"#Gone\" does not exist"},
    {"missing_template",
     R"({"components": [{"type": "Army::TrainingScript", "rowTemplate": "template:Nope"}]})",
     "no template \"Nope\""},
    {"wrong_value_type", R"({"components": [{"type": "Army::TrainingScript", "count": "three"}]})",
     "field \"count\" of Army::TrainingScript at Broken"},
    {"reference_to_missing_component",
     R"({"components": [{"type": "Army::TrainingScript", "title": "#A"}], "children": [{"name": "A"}]})",
     "object \"#A\" has no component Army::Label"},
    {"bad_rect", R"({"children": [{"name": "A", "rect": {"sizeDelta": "wide"}}]})",
     "\"rect\" field \"sizeDelta\" at Broken/A"},
    {"missing_sprite", R"({"components": [{"type": "Army::TrainingScript", "icon": "shield"}]})",
     "no sprite \"shield\""},
    {"enabled_not_a_boolean", R"({"components": [{"type": "Army::Label", "enabled": "no"}]})",
     "\"enabled\" of a component of Broken is not a boolean"},
    {"custom_field_with_a_missing_reference",
     R"({"components": [{"type": "Army::Squad", "members": [{"name": "a", "post": "#Gone"}]}]})",
     "field \"members\" of Army::Squad at Broken"},
};

// Takes the library and scene from TemplateTest and adds the table row as its parameter.
class TemplateFailureTest : public TemplateTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(TemplateFailureTest, GivesOneLineAndNothingElse) {
    const auto& c = GetParam();
    // For the missing case nothing is added, so the name "Broken" is unknown to the library.
    if (c.json != nullptr) {
        library->AddTemplate("Broken", c.json);
    }
    auto* parent = SceneObject::Create("Parent");
    // Taken after the parent was created, which is itself a root; otherwise the comparison at the
    // end would be off by one.
    const size_t roots = RootCount();
    engine::LogCapture log;
    auto t = library->LoadTemplate("Broken");
    // Some faults already show while loading, others only while instantiating. Both ways must end
    // in null, so the checks below need not tell them apart.
    SceneObject* made = t ? TemplateLoader::Instantiate(*t, parent) : nullptr;
    EXPECT_EQ(made, nullptr);
    const auto lines = log.Lines();
    // Stops here if the count is wrong, because the checks that follow read the first line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::ERROR);
    EXPECT_NE(lines[0].text.find("Template \"Broken\" of bundle \"army\""), std::string::npos)
        << lines[0].text;
    EXPECT_NE(lines[0].text.find(c.expected), std::string::npos) << lines[0].text;
    EXPECT_EQ(parent->childCount(), 0u);
    EXPECT_EQ(RootCount(), roots);
}

INSTANTIATE_TEST_SUITE_P(Cases, TemplateFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ComponentRegistryTest, OneDescriptionServesTheLoaderAndIntrospection) {
    auto entry = engine::ComponentRegistry::Find("Army::TrainingScript");
    ASSERT_TRUE(entry);
    const auto* title = entry->FindField("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->kind, engine::FieldKind::COMPONENT_REF);
    // For a list the kind is that of its elements, and a separate flag says that there are
    // several.
    EXPECT_EQ(entry->FindField("rows")->kind, engine::FieldKind::OBJECT_REF);
    EXPECT_TRUE(entry->FindField("rows")->list);
    EXPECT_EQ(entry->FindField("rowTemplate")->kind, engine::FieldKind::TEMPLATE);
    EXPECT_EQ(entry->FindField("icon")->kind, engine::FieldKind::SPRITE);
    // Numbers and similar plain data share the kind VALUE, whatever their C++ type.
    EXPECT_EQ(entry->FindField("count")->kind, engine::FieldKind::VALUE);
    auto bold = engine::ComponentRegistry::Find("Army::BoldLabel");
    ASSERT_TRUE(bold);
    // Inherited fields are found through the derived type's own entry, without looking up the
    // base.
    EXPECT_NE(bold->FindField("text"), nullptr);
    EXPECT_NE(bold->FindField("bold"), nullptr);
    EXPECT_EQ(engine::ComponentRegistry::Find("Army::Nope"), nullptr);

    // A base's member named through the derived type, registered with a lambda.
    engine::ComponentRegistry::Register<Army::BoldLabel>(
        "Army::PlainBold", [](auto& f) { f.Field("text", &Army::BoldLabel::text); });
    auto plain = engine::ComponentRegistry::Find("Army::PlainBold");
    ASSERT_TRUE(plain);
    // The given lambda replaces BoldLabel's own description, so "color" and "bold" are absent
    // under this second name and one field is left.
    EXPECT_EQ(plain->fields.size(), 1u);
    // The registry is shared by the whole process and no fixture cleans up here, so the extra name
    // has to be removed by hand.
    engine::ComponentRegistry::Unregister("Army::PlainBold");
    EXPECT_EQ(engine::ComponentRegistry::Find("Army::PlainBold"), nullptr);
}

}  // namespace
