// The development aids: the fixed log line at the chosen points of an object's life and the frame-rate label.
#include "core/startup/Diagnostics.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class DiagnosticsTest : public testing::Test {
protected:
    // With a manual clock, time moves only when a test advances it, so frame counts do not depend
    // on the speed of the machine. TearDown removes the clock again because it is set globally.
    void SetUp() override { engine::Time::SetClock(clock); }
    void TearDown() override {
        engine::Runtime::Shutdown();
        engine::Time::SetClock(nullptr);
    }
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::LogCapture log;
};

TEST_F(DiagnosticsTest, DebugLogScriptLogsAtTheChosenPointsOnly) {
    auto* object = engine::SceneObject::Create("Barracks");
    // The batch holds back activation until the fields are set, so the script meets its flags from
    // its first callback on.
    engine::Runtime::BeginActivationBatch();
    auto* script = object->AddComponent<DebugLogScript>();
    script->logValue = "here";
    script->onStart = true;
    script->onDisable = true;
    engine::Runtime::EndActivationBatch();
    EXPECT_EQ(log.Count("Barracks: here"), 0u) << "not on awake or enable";
    engine::Runtime::RunFrame();
    EXPECT_EQ(log.Count("Barracks: here"), 1u) << "on start";
    object->SetActive(false);
    EXPECT_EQ(log.Count("Barracks: here"), 2u) << "on disable";
    // The object is already inactive, so destroying it does not bring a second disable line.
    engine::Object::Destroy(object);
    engine::Runtime::RunFrame();
    EXPECT_EQ(log.Count("Barracks: here"), 2u) << "not on destroy";
    DebugLogScript bare;
    bare.PrintErrorLog("plain", false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "plain"));
}

TEST_F(DiagnosticsTest, FpsTrackerShowsTheFramesOfEachSecond) {
    auto* object = engine::SceneObject::Create("Fps");
    auto* label = object->AddComponent<engine::ui::Label>();
    label->SetText("placeholder");
    engine::Runtime::BeginActivationBatch();
    object->AddComponent<FpsTracker>()->text = label;
    engine::Runtime::EndActivationBatch();
#ifdef NDEBUG
    EXPECT_FALSE(object->activeSelf()) << "release builds hide it";
#else
    EXPECT_EQ(label->text(), "");
    // Thirty steps of 1/30 add up to about one second, and rounding may leave the sum just short.
    // The extra 0.001 carries it over the boundary, and the frame that crosses it is counted too:
    // 30 + 1 = 31.
    for (int i = 0; i < 30; ++i) {
        clock->Advance(1.0 / 30);
        engine::Runtime::RunFrame();
    }
    clock->Advance(0.001);
    engine::Runtime::RunFrame();
    EXPECT_EQ(label->text(), "FPS: 31");
#endif
}

TEST(InstallReferrerTest, IsEmptyWithoutANativeListener) {
    EXPECT_EQ(InstallReferrer::GetInstallReferrer(), "");
}

}  // namespace
