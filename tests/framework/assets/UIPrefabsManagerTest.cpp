// The template table of UIPrefabsManager, as a template sets it.
#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/TemplateLibrary.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "framework/assets/UIPrefabsManager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class UIPrefabsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both templates exist so that table entries can refer to them as "template:" plus the
        // name; "Missing" is left out on purpose for the malformed case.
        library->AddTemplate("RadialButtons", R"({"name": "RadialButtons"})");
        library->AddTemplate("OtherButtons", R"({"name": "OtherButtons"})");
    }
    void TearDown() override { engine::Runtime::Shutdown(); }

    // Takes the table as raw JSON and pastes it in unchecked, which lets tests pass broken tables.
    // Returns nullptr when the template is refused.
    UIPrefabsManager* Make(const std::string& prefabs) {
        library->AddTemplate("Holder", R"({"name": "Holder", "components": [
            {"type": "UIPrefabsManager", "prefabs": )" +
                                           prefabs + "}]}");
        auto* made = engine::TemplateLoader::Instantiate(*library->LoadTemplate("Holder"));
        // The cache is built in Start, so the manager cannot be queried before this frame has run.
        engine::Runtime::RunFrame();  // Start
        return made ? made->GetComponent<UIPrefabsManager>() : nullptr;
    }

    std::shared_ptr<engine::TemplateLibrary> library = std::make_shared<engine::TemplateLibrary>("local");
    engine::LogCapture log;
};

TEST_F(UIPrefabsManagerTest, TableFromTheTemplateBecomesTheCacheAndTheFirstOfATypeWins) {
    // Both entries are valid and share type 0, the value of RADIAL_BUTTONS, so the second is
    // dropped purely as a duplicate.
    auto* manager = Make(R"([{"type": 0, "prefab": "template:RadialButtons"},
                             {"type": 0, "prefab": "template:OtherButtons"}])");
    ASSERT_NE(manager, nullptr);
    const auto prefab = manager->GetPrefab(UIPrefabsManager::PREFAB_TYPE::RADIAL_BUTTONS);
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->name(), "RadialButtons");
    EXPECT_TRUE(manager->prefabs.empty()) << "the table is dropped once cached";
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "two prefabs of type 0"));
}

TEST_F(UIPrefabsManagerTest, MalformedTableRefusesTheTemplateWithTheFieldNamed) {
    // The three tables break at different depths: not an array, an element that is not an object,
    // and a well-formed entry whose template does not exist.
    for (const char* prefabs : {R"(5)", R"([7])", R"([{"type": 0, "prefab": "template:Missing"}])"}) {
        EXPECT_EQ(Make(prefabs), nullptr) << prefabs;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "field \"prefabs\" of UIPrefabsManager"));
}

}  // namespace
