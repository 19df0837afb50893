// The two components that show a required building: the row with its go-to button and the requirements
// group with the WOOD and ORE amounts.
#include "BuildingPopupsFixture.hpp"
#include "base/base/BuildingBuffer.hpp"
#include "framework/widgets/RequieredBuildingItemScript.hpp"
#include "base/base/RequirementsGroupScript.hpp"
#include "engine/ui/Image.hpp"

namespace BuildingPopupsTest {
namespace {

// Builds both components by hand from bare objects, without a popup or template, so each reference
// they need is assigned in the test.
class RequirementsTest : public BuildingPopupsFixture {
protected:
    static ComponentSpriteScript* Icon(engine::SceneObject* parent, const char* name) {
        auto* object = engine::SceneObject::Create(name, parent);
        object->AddComponent<engine::ui::Image>();
        return object->AddComponent<ComponentSpriteScript>();
    }
    static engine::ui::Label* Text(engine::SceneObject* parent, const char* name) {
        return engine::SceneObject::Create(name, parent)->AddComponent<engine::ui::Label>();
    }

    // Building 3 in cell 5 at level 2. The two ids differ so that a payload of 5 can only be the
    // cell, and an empty address stands for a building without a picture.
    RequieredBuildingView Wall(std::string url = "ab%files/%common%1#building_wall") const {
        return {3, 5, std::move(url), 2, "Wall", "ignored"};
    }
};

TEST_F(RequirementsTest, RequiredBuildingShowsNameAndLevelAndItsButtonOpensThatBuilding) {
    auto* object = engine::SceneObject::Create("Required");
    auto* item = object->AddComponent<RequieredBuildingItemScript>();
    item->spriteComponent = Icon(object, "Icon");
    item->textComponent = Text(object, "Name");
    // The last argument is the function the go-to button is to call; with the flag false it stays
    // unused and goOverBtn may be unset.
    item->InitItems(Wall(), false, &BuildingBuffer::GetBuildingUpgradeInfo);
    EXPECT_EQ(item->textComponent->text(), "Wall 2 level");
    EXPECT_NE(item->spriteComponent->GetSprite(), nullptr);
    EXPECT_TRUE(TakeSent().empty()) << "without a go-to button nothing is bound";

    auto* button = engine::SceneObject::Create("GoOver", object)->AddComponent<SingleActionButton>();
    // Has to be assigned before the next InitItems, which binds the action to it.
    item->goOverBtn = button;
    item->InitItems(Wall(""), true, &BuildingBuffer::GetBuildingUpgradeInfo);
    // With the go-to flag set the level moves to a second line; without it, name and level share
    // one line.
    EXPECT_EQ(item->textComponent->text(), "Wall\n2 level");
    // The one request is from the first InitItems; the second had an empty address and added none.
    EXPECT_EQ(sprites->requested.size(), 1u) << "no address, no picture request";
    button->InvokeAction();
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{2, 2002, "5"}})) << "the cell of the requirement";
}

TEST_F(RequirementsTest, GroupShowsOwnedOverNeededResourcesAndTheBuildingWhenItHasAPicture) {
    auto* object = engine::SceneObject::Create("Requirements");
    auto* group = object->AddComponent<RequirementsGroupScript>();
    group->woodAmountText = Text(object, "Wood");
    group->woodComponent = Icon(object, "WoodIcon");
    group->oreAmountText = Text(object, "Ore");
    group->oreComponent = Icon(object, "OreIcon");
    auto* building = engine::SceneObject::Create("Building", object);
    group->buildingGroup = building;
    group->buildingComponent = Icon(building, "Picture");
    group->buildingNameText = Text(building, "Name");

    StuffKitView kit;
    // Shares the WOOD name but not the type, and stands last in the kit: if the group matched by
    // name alone, the wood text would end as 0/999.
    StuffView gold = Resource("WOOD", 999, 0);
    gold.stuffType = STUFF_TYPE::GOLD;  // only resources count, whatever their name
    // The first number is needed and the second is owned, so wood reads 50/100 and is red, while
    // ore reads 200/100.
    kit.stuffs = {Resource("WOOD", 100, 50), Resource("ORE", 100, 200), gold};

    struct Case {
        const char* name;
        std::optional<RequieredBuildingView> building;
        bool shown;
    };
    // All rows reuse one group. The building is shown first and must then disappear, so the later
    // rows prove that it is switched off and not just never switched on.
    const Case cases[] = {
        {"with a building", Wall(), true},
        {"without a building", std::nullopt, false},
        {"a building without picture", Wall(""), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A missing building is passed as a null pointer; otherwise the pointer refers to the
        // optional inside the table, which outlives the call.
        group->InitItems(kit, c.building ? &*c.building : nullptr);
        EXPECT_EQ(group->woodAmountText->text(), "50/100");
        EXPECT_EQ(group->woodAmountText->color(), (engine::Color{0xD8 / 255.0f, 0x2E / 255.0f, 0, 1}));
        EXPECT_EQ(group->oreAmountText->text(), "200/100");
        EXPECT_EQ(group->woodComponent->GetSprite(), sprites->sprites.at("ab%files/%ui%1#WOOD"));
        EXPECT_EQ(building->activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(group->buildingNameText->text(), "Wall of level 2");
            EXPECT_NE(group->buildingComponent->GetSprite(), nullptr);
        }
    }
    // The owned map stays empty in this test, so the amounts above can only come from the max of
    // each stuff.
    EXPECT_FALSE(log.Contains("Can`t get resource")) << "the kit carries the owned amounts";
}

}  // namespace
}  // namespace BuildingPopupsTest
