// Map objects: name plates (and players' names kept out of the markup), taps routed by kind, sprite layers
// with their touch areas, and decoration removed where it overlaps objects or earlier decoration.
#include "engine/ui/Image.hpp"
#include "framework/text/AbstractText.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RichText.hpp"
#include "framework/sprites/SpriteRendererAnimationComponent.hpp"
#include "tests/world/province/ProvinceTestSupport.hpp"
#include "world/province/EnvironmentDestroyListener.hpp"
#include "world/province/ProvinceClickable.hpp"
#include "world/province/ProvinceNames.hpp"

namespace {

using namespace provincetest;

// Draws single map objects from view records through the scene's controller and inspects what was
// built. SetUp builds the scene and loads a province, since objects need a map before they can be
// placed. A test then passes a record to the controller, runs some frames so that plates and
// layers take their size, and reads the object's parts or taps it. Sprite sizes come from the
// fixture's atlases, and requests caused by taps are collected in the sent list.
class ProvinceObjectTest : public ProvinceSceneFixture {
protected:
    void SetUp() override {
        ProvinceSceneFixture::SetUp();
        // The part after # in a layer's sprite name picks the size here, so "x#tall" becomes a
        // layer of 40 by 300.
        atlases->sizes = {{"tall", {40, 300}}, {"wide", {200, 50}}, {"castle", {100, 100}}, {"tree", {60, 60}}};
        Build();
        // At 3 pixels per point the random shift has no room, so an object given at {500, 500} is
        // drawn exactly there.
        Receive(Province(5, 3, {1000, 1000}));  // 3000 pixels and no shift: positions are exact
        // Building and loading send requests of their own; without them, the tap test can count
        // just what the taps sent.
        sent.all.clear();
    }
    ProvinceObjectScript* Draw(const ProvinceObjectView& view) {
        auto* object = controller->InstantiateProvinceObject(view);
        // Sizes are read only after these frames. A test that must change something before the
        // plate is fitted creates the object directly instead.
        RunSeconds(0.1);
        return object;
    }
    static engine::ui::Label* Plate(ProvinceObjectScript* object) {
        return object->text->gameObject()->GetComponent<engine::ui::Label>();
    }
    static engine::SceneObject* Layer(ProvinceObjectScript* object, size_t index) {
        // at() throws for a layer that was not built, so a wrong index ends the test and does not
        // read past the list.
        return object->armyAnimations.at(index)->gameObject();
    }
};

// A shown plate sits 30 below its offset: {10, 50} gives {10, 20} and {0, 0} gives {0, -30}.
// Without an offset, or on a kind that shows no plate, the position stays at the template's {0,
// -80}.
struct PlateCase {
    PROVINCE_OBJECT_TYPE type;
    std::optional<Point> delta;
    bool shown;
    engine::Vec2 at;
};

const PlateCase PLATES[] = {
    {PROVINCE_OBJECT_TYPE::CASTLE, Point{10, 50}, true, {10, 20}},
    {PROVINCE_OBJECT_TYPE::STRIKE, Point{0, 0}, true, {0, -30}},
    {PROVINCE_OBJECT_TYPE::FARM, std::nullopt, true, {0, -80}},  // the template's place
    {PROVINCE_OBJECT_TYPE::ENVIRONMENT, Point{10, 50}, false, {0, -80}},
    {PROVINCE_OBJECT_TYPE::ARMY, Point{10, 50}, false, {0, -80}},
};

TEST_F(ProvinceObjectTest, NamePlatesSitBelowTheirOffsetOnCastlesFarmsAndStrikeTargetsOnly) {
    std::int64_t id = 1;
    for (const auto& c : PLATES) {
        auto view = Object(id++, c.type, {500, 500});
        view.namePositionDelta = c.delta;
        auto* object = Draw(view);
        EXPECT_EQ(object->text->gameObject()->activeSelf(), c.shown) << int(c.type);
        // Text and background are switched together; a background left on would show an empty
        // plate.
        EXPECT_EQ(object->textBackgroundRenderer->gameObject()->activeSelf(), c.shown) << int(c.type);
        EXPECT_EQ(object->nameTextContainerRT->anchoredPosition(), c.at) << int(c.type);
    }
}

TEST_F(ProvinceObjectTest, ThePlateBackgroundFitsTheNameInItsOwnScale) {
    auto view = Object(1, PROVINCE_OBJECT_TYPE::CASTLE, {500, 500});
    view.name = "Brunhild of the North";
    auto* object = controller->InstantiateProvinceObject(view);
    // The scale is set before the plate is fitted, because the fitting divides by it. A name 100
    // wide needs a background of 100 / 2 + 12 = 62, which appears 124 wide.
    object->textBackgroundRenderer->gameObject()->transform().localScale = {2, 1, 1};
    RunSeconds(0.1);
    const float textWidth = Plate(object)->preferredWidth();
    // An unmeasured name would have width 0 and still satisfy the formula with 12, so the width is
    // checked first.
    ASSERT_GT(textWidth, 0.0f);
    const auto size = engine::ui::RectTransform::Find(object->textBackgroundRenderer->gameObject())->sizeDelta();
    EXPECT_FLOAT_EQ(size.x, textWidth / 2 + 12);
    EXPECT_FLOAT_EQ(size.y, 30);
}

TEST_F(ProvinceObjectTest, PlayersNamesShowAsTypedAndNeverAsMarkup) {
    const std::string name = "<b>Corvin</b> <color=red>x</color> <size=90>big";
    auto view = Object(1, PROVINCE_OBJECT_TYPE::CASTLE, {500, 500});
    view.name = name;
    auto* label = Plate(Draw(view));
    // The label's text is parsed back as markup. If each run still has this base style, color and
    // size, no tag in the name took effect.
    const engine::TextRun base{"", engine::Color::White(), 20};
    std::string shown;
    for (const auto& run : engine::ui::RichText::Parse(label->text(), base)) {
        EXPECT_EQ(run.style, base.style);
        EXPECT_EQ(run.color, base.color);
        EXPECT_EQ(run.size, base.size);
        shown += run.text;
    }
    const std::string zeroWidth = "\xE2\x80\x8B";
    // Zero-width spaces may break up tags without being seen, so they are taken out before
    // comparing. What is left must be the name character by character, brackets included.
    for (auto at = shown.find(zeroWidth); at != std::string::npos; at = shown.find(zeroWidth)) {
        shown.erase(at, zeroWidth.size());
    }
    EXPECT_EQ(shown, name);
    // A name without markup comes back unchanged, with no hidden characters added.
    EXPECT_EQ(ProvinceNames::EscapeRichText("plain name"), "plain name");
}

TEST_F(ProvinceObjectTest, TapsAskForActionsOnOwnedKindsToggleMarchesAndIgnoreTheRest) {
    std::vector<std::int64_t> tapped;
    controller->onObjectTapped = [&](const ProvinceObjectView& view) { tapped.push_back(view.id); };
    for (auto type : {PROVINCE_OBJECT_TYPE::CASTLE, PROVINCE_OBJECT_TYPE::FARM, PROVINCE_OBJECT_TYPE::STRIKE}) {
        // The three types have the values 1 to 3, so the ids are 41 to 43 and each payload can be
        // traced to its kind.
        Draw(Object(40 + int(type), type, {500, 500}))->OnObjectClicked();
    }
    EXPECT_EQ(sent.Payloads(), (std::vector<std::pair<int, std::string>>{{7002, "41"}, {7002, "42"}, {7002, "43"}}));
    EXPECT_EQ(tapped, (std::vector<std::int64_t>{41, 42, 43}));

    int toggled = 0;
    for (auto type : {PROVINCE_OBJECT_TYPE::ARMY, PROVINCE_OBJECT_TYPE::SCOUT}) {
        auto* march = Draw(Object(50, type, {500, 500}));
        march->OnObjectClicked();  // no march on it yet: nothing
        // The march sets this callback itself when it is attached; until then a tap on an army or
        // scout has nothing to switch.
        march->onArmyClicked = [&] { ++toggled; };
        march->OnObjectClicked();
    }
    EXPECT_EQ(toggled, 2);
    Draw(Object(60, PROVINCE_OBJECT_TYPE::ENVIRONMENT, {500, 500}))->OnObjectClicked();
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "Type: ENVIRONMENT. Do nothing"));
    ProvinceObjectScript blank;
    blank.OnObjectClicked();  // no record: nothing
    // Still the three requests from the castle, the farm and the strike target: marches,
    // decoration and the blank object sent nothing.
    EXPECT_EQ(sent.all.size(), 3u);
}

TEST_F(ProvinceObjectTest, LayersTakeTheirSpriteSizeAndTouchAreasAreAtLeast120) {
    // The third layer has no sprite name. It is logged, but it keeps its place in the list, so the
    // indexes of the layers still match the record.
    auto view = Object(7, PROVINCE_OBJECT_TYPE::CASTLE, {500, 500}, {"x#tall", "x#wide", ""});
    view.animationView->animations[1].inverseY = true;
    view.animationView->animations[1].positionDelta = Point{5, 6};
    auto* castle = Draw(view);
    ASSERT_EQ(castle->armyAnimations.size(), 3u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "Null components for: CASTLE7"));
    EXPECT_EQ(engine::ui::RectTransform::Find(Layer(castle, 0))->sizeDelta(), (engine::Vec2{40, 300}));
    // Only the side that is too short grows: 40 by 300 becomes 120 by 300, and 200 by 50 becomes
    // 200 by 120. The sprite itself keeps its size.
    EXPECT_EQ(Layer(castle, 0)->GetComponent<ProvinceClickable>()->col->size(), (engine::Vec2{120, 300}));
    EXPECT_EQ(Layer(castle, 1)->GetComponent<ProvinceClickable>()->col->size(), (engine::Vec2{200, 120}));
    // inverseY mirrors the layer left to right, which shows as a negative x scale.
    EXPECT_EQ(Layer(castle, 1)->transform().localScale.x, -1.0f);
    EXPECT_EQ(engine::ui::RectTransform::Find(Layer(castle, 1))->anchoredPosition(), (engine::Vec2{5, 6}));
    EXPECT_TRUE(Layer(castle, 0)->GetComponent<ProvinceClickable>()->IsDestroyOtherCollisionEnabled());

    auto* march = Draw(Object(8, PROVINCE_OBJECT_TYPE::ARMY, {900, 900}, {"x#tall"}));
    // A march passes over the map, so its touch area must not clear what lies beneath it.
    // Decoration gets no touch area at all, as it cannot be tapped.
    EXPECT_FALSE(Layer(march, 0)->GetComponent<ProvinceClickable>()->IsDestroyOtherCollisionEnabled());
    auto* tree = Draw(Object(-1, PROVINCE_OBJECT_TYPE::ENVIRONMENT, {1500, 1500}, {"x#tree"}));
    EXPECT_EQ(Layer(tree, 0)->GetComponent<ProvinceClickable>(), nullptr);
}

TEST_F(ProvinceObjectTest, DecorationGivesWayToObjectsAndEarlierDecorationButNotToMarches) {
    auto castle = Object(1, PROVINCE_OBJECT_TYPE::CASTLE, {500, 500}, {"x#castle"});
    auto army = Object(2, PROVINCE_OBJECT_TYPE::ARMY, {2000, 2000}, {"x#castle"});
    controller->InstantiateProvinceObject(castle);
    controller->InstantiateProvinceObject(army);
    auto tree = [](Point at) { return Object(-1, PROVINCE_OBJECT_TYPE::ENVIRONMENT, at, {"x#tree"}); };
    ProvinceEnvironmentView decoration;
    decoration.provinceId = 5;
    // Trees are 60 wide and the castle 100. The first two trees are 30 apart and overlap, the
    // third is 20 from the castle's centre, the fourth is 10 from the army's, and the last stands
    // alone.
    decoration.environmentObjects = {tree({1000, 1000}), tree({1030, 1000}), tree({520, 500}), tree({2010, 2000}),
                                     tree({2500, 500})};
    Receive(decoration);
    // These references turn false once their object is destroyed, so they can still be tested
    // after the removal; plain pointers could not.
    std::vector<engine::Ref<engine::SceneObject>> trees;
    for (auto* child : controller->container->gameObject()->children()) {
        if (child->GetComponent<ProvinceObjectScript>()->GetObjectType() == PROVINCE_OBJECT_TYPE::ENVIRONMENT) {
            trees.emplace_back(child);
        }
    }
    // All five are drawn at first. Overlaps are settled only in the frames that follow, so the
    // list has to be collected before them.
    ASSERT_EQ(trees.size(), 5u);
    RunSeconds(0.5);
    EXPECT_TRUE(trees[0]) << "the first of two overlapping trees stays";
    EXPECT_FALSE(trees[1]) << "the later one goes";
    EXPECT_FALSE(trees[2]) << "a tree on a castle goes";
    EXPECT_TRUE(trees[3]) << "a tree under a march stays";
    EXPECT_TRUE(trees[4]) << "a tree on its own stays";
    EXPECT_NE(controller->GetMapObject(1), nullptr);
    // The castle wins the overlap without losing its own layer.
    EXPECT_EQ(controller->GetMapObject(1)->armyAnimations.size(), 1u);
    EXPECT_TRUE(controller->GetMapObject(1)->armyAnimations[0]);
}

}  // namespace
