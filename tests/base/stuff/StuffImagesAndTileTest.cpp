// The scene's table of built-in stuff sprites and the stuff tile.
#include "base/base/BaseComponentTypes.hpp"
#include "framework/stuff/StuffHelper.hpp"
#include "framework/stuff/StuffImages.hpp"
#include "base/stuff/StuffItemScript.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/TemplateLibrary.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "framework/sprites/SpriteComponentTypes.hpp"
#include "framework/text/TextComponentTypes.hpp"
#include "framework/text/TextWrapper.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Covers how a stuff type and subtype resolve to a sprite through a StuffImages component, and how
// a stuff tile fills in its amount and icon. SetUp registers the component types before a template
// naming one of them is loaded, and puts two sprites and that template in the library. NewTable
// turns the template into a live object on request, so a test decides when a table exists.
// TearDown shuts the runtime down, so one test's scene does not reach the next.
class StuffImagesTest : public testing::Test {
protected:
    void SetUp() override {
        engine::ui::UiComponentTypes::Register();
        SpriteComponentTypes::Register();
        TextComponentTypes::Register();
        BaseComponentTypes::Register();
        library->AddSprite("icon_ore", ore);
        library->AddSprite("icon_gold", gold);
        library->AddTemplate("Images", R"({"name": "Images", "components": [{"type": "StuffImages", "data": [
            {"stuffType": 0, "subType": "ORE", "sprite": "icon_ore"},
            {"stuffType": 1, "subType": "", "sprite": "icon_gold"}]}]})");
    }
    void TearDown() override { engine::Runtime::Shutdown(); }
    // Each call instantiates another object from the template, or gives null when the template
    // does not load, so callers assert on the result before looking sprites up.
    engine::SceneObject* NewTable() {
        auto t = library->LoadTemplate("Images");
        return t ? engine::TemplateLoader::Instantiate(*t) : nullptr;
    }

    std::shared_ptr<engine::TemplateLibrary> library = std::make_shared<engine::TemplateLibrary>("base");
    std::shared_ptr<engine::Sprite> ore = std::make_shared<engine::Sprite>();
    std::shared_ptr<engine::Sprite> gold = std::make_shared<engine::Sprite>();
};

TEST_F(StuffImagesTest, SpritesByFullStuffNameFromTheLiveTable) {
    EXPECT_EQ(StuffHelper::GetStuffSprite(Stuff(STUFF_TYPE::GOLD, "")), nullptr) << "no table in the scene";
    auto* first = NewTable();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(StuffHelper::GetStuffSprite(Stuff(STUFF_TYPE::RESOURCES, "ORE")), ore);
    // The gold row has an empty subType yet answers for "anything", while RESOURCES goes by
    // subtype: ORE is found and WOOD is not.
    EXPECT_EQ(StuffHelper::GetStuffSprite(Stuff(STUFF_TYPE::GOLD, "anything")), gold);
    EXPECT_EQ(StuffHelper::GetStuffSprite(Stuff(STUFF_TYPE::RESOURCES, "WOOD")), nullptr);

    // a second table leaves the first in charge; once the first is gone, the next one created takes over
    auto* second = engine::SceneObject::Create("Second");
    second->AddComponent<StuffImages>()->data.push_back({STUFF_TYPE::RESOURCES, "WOOD", ore});
    EXPECT_EQ(StuffHelper::GetStuffSprite(Stuff(STUFF_TYPE::RESOURCES, "WOOD")), nullptr);
    engine::Object::Destroy(first);
    engine::Runtime::RunFrame();
    // GOLD came from first, and second holds just a WOOD row, so null here shows that first's rows
    // no longer answer once the frame has run.
    EXPECT_EQ(StuffHelper::GetStuffSprite(Stuff(STUFF_TYPE::GOLD, "")), nullptr);
    ASSERT_NE(NewTable(), nullptr);
    EXPECT_EQ(StuffHelper::GetStuffSprite(Stuff(STUFF_TYPE::GOLD, "")), gold);
}

TEST_F(StuffImagesTest, TileShowsXAndTheShortenedAmount) {
    auto* object = engine::SceneObject::Create("Tile");
    auto* label = object->AddComponent<engine::ui::Label>();
    auto* text = object->AddComponent<TextWrapper>();
    object->AddComponent<engine::ui::Image>();
    auto* icon = object->AddComponent<ComponentSpriteScript>();
    auto* tile = object->AddComponent<StuffItemScript>();
    // The tile writes to the TextWrapper, and the result is read back from the Label on the same
    // object.
    tile->amountText = text;
    tile->iconComponent = icon;
    StuffView view;
    view.stuffType = STUFF_TYPE::RESOURCES;
    view.subType = "WOOD";
    // 12345 / 1000 is 12.345, shown with one decimal and a K: x12.3K.
    view.value = 12345;
    view.url = "ab%localbundle%icons%1#wood";
    // The capture has to exist before InitItems, because the message checked below is logged
    // during that call.
    engine::LogCapture log;
    tile->InitItems(view);
    EXPECT_EQ(label->text(), "x12.3K");
    // without a sprite manager the icon's load is reported, not attempted
    EXPECT_TRUE(log.Contains("No sprites manager to load ab%localbundle%icons%1#wood"));
}

}  // namespace
