/*
 * Checks that a component's sound fields are filled from the names written in a template. The
 * fixture puts two decoded clips into a library, and Build adds a template to that library, loads
 * it and instantiates it, so names are looked up in the bundle the template came from. An unknown
 * name must yield no object and an error that names the sound.
 */
#include "../audio/AudioFixture.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/TemplateLibrary.hpp"
#include "engine/templates/TemplateLoader.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Describes one single clip and one list of clips, the two shapes a sound field is tested in.
struct Noisy : engine::Component {
    std::shared_ptr<engine::AudioClip> environmentSound;
    std::vector<std::shared_ptr<engine::AudioClip>> steps;
    static void DescribeFields(engine::FieldList<Noisy>& f) {
        f.Field("environmentSound", &Noisy::environmentSound).Field("steps", &Noisy::steps);
    }
};

class SoundFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ComponentRegistry::Register<Noisy>("Test::Noisy");
        library = std::make_shared<engine::TemplateLibrary>("sounds");
        ambient = engine::AudioClip::Decode("ambient", MakeWav(1000, 1, 500));
        step = engine::AudioClip::Decode("step", MakeWav(1000, 1, 100));
        library->AddSound("ambient", ambient);
        library->AddSound("step", step);
    }
    void TearDown() override {
        engine::Runtime::Shutdown();
        engine::ComponentRegistry::Unregister("Test::Noisy");
    }
    // Returns null when the template cannot be loaded or instantiated, so a test sees one result
    // for both.
    engine::SceneObject* Build(const char* json) {
        library->AddTemplate("T", json);
        auto t = library->LoadTemplate("T");
        return t ? engine::TemplateLoader::Instantiate(*t) : nullptr;
    }
    std::shared_ptr<engine::TemplateLibrary> library;
    std::shared_ptr<engine::AudioClip> ambient;
    std::shared_ptr<engine::AudioClip> step;
};

TEST_F(SoundFieldTest, TemplatesSetSoundClipsByName) {
    auto* root = Build(R"({"name": "Root", "components": [
        {"type": "Test::Noisy", "environmentSound": "ambient", "steps": ["step", null, "ambient"]}]})");
    ASSERT_NE(root, nullptr);
    auto* noisy = root->GetComponent<Noisy>();
    // Compares pointers: the field must share the library's clip, not hold a second one with equal
    // contents.
    EXPECT_EQ(noisy->environmentSound, ambient);
    ASSERT_EQ(noisy->steps.size(), 3u);
    EXPECT_EQ(noisy->steps[0], step);
    // A null in the list keeps its place as an empty entry, so the clips after it do not shift.
    EXPECT_EQ(noisy->steps[1], nullptr);
    EXPECT_EQ(noisy->steps[2], ambient);
}

TEST_F(SoundFieldTest, AMissingSoundIsNamedInTheError) {
    engine::LogCapture log;
    EXPECT_EQ(Build(R"({"name": "Root", "components": [{"type": "Test::Noisy", "environmentSound": "gone"}]})"),
              nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "no sound \"gone\" in the bundle"));
}

}  // namespace
