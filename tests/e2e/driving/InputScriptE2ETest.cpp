// The real client driven by an input script, headless, against devserver's base scenario: the script
// opens the town hall's radial menu by its scene path and ends the run.
#include "base/base/BaseBuildingCellScript.hpp"
#include "base/base/BaseScript.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "tests/e2e/E2EClient.hpp"
#include "tests/e2e/driving/DrivingPaths.hpp"

#include <fstream>

namespace {

// Runs the real client from a text script instead of injected taps. UseScript writes the text to a
// file, loads it and puts the result in the client's options, so it has to come before
// StartClient. RunToTheEnd then ticks the client until it stops by itself. One test ends by the
// script's own quit and the other by a step that cannot play, so both check quitRequested to tell
// the two endings apart.
class InputScriptE2ETest : public e2e::ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        StartWithBuiltBundles();
    }
    void UseScript(const std::string& text) {
        const auto path = root / "run.script";
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before LoadFile reads it.
        std::ofstream(path) << text;
        std::string reason;
        auto script = engine::InputScript::LoadFile(path.string(), &reason);
        ASSERT_TRUE(script.has_value()) << reason;
        options.inputScript = std::make_shared<const engine::InputScript>(std::move(*script));
    }
    // Runs the client's frames until it stops by itself; false when it is still running after `seconds`.
    bool RunToTheEnd(double seconds = 40.0) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            if (!app->Tick()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
};

TEST_F(InputScriptE2ETest, ScriptTapsTheTownHallOpensItsMenuAndQuits) {
    // Taken as seconds, the script's limits add up to 30 + 2 + 5 + 0.5 = 37.5, which stays inside
    // the 40 that RunToTheEnd allows by default.
    UseScript(std::string("# the load cover fades out first\n") + "wait " + e2e::kTownHall + " up to 30\n" +
              "after 2 tap " + e2e::kTownHall + "\n" + "wait " + e2e::kTownHallMenu + " up to 5\n" +
              "after 0.5 quit\n");
    StartClient();
    ASSERT_TRUE(RunToTheEnd()) << "the script never quit";
    EXPECT_TRUE(engine::Runtime::quitRequested()) << "it ended by the script's quit";
    // Comparing the whole list checks the count as well as the payload: a second tap message would
    // fail here too.
    EXPECT_EQ(Received(2, 2007), std::vector<std::string>{"0"}) << "one BUILDING_TAP, for cell 0";
    auto* controller = Find<Base::BaseScript>();
    ASSERT_NE(controller, nullptr);
    EXPECT_NE(controller->cells.at(0)->menu.Get(), nullptr) << "the menu is open";
}

TEST_F(InputScriptE2ETest, AStepThatCannotPlayStopsTheClient) {
    engine::LogCapture log;
    UseScript(std::string("wait ") + e2e::kTownHall + " up to 30\ntap BaseWorld/Map/Background/Map/NoSuchCell\n");
    StartClient();
    ASSERT_TRUE(RunToTheEnd()) << "the client went on after the script failed";
    EXPECT_FALSE(engine::Runtime::quitRequested()) << "stopped by the failure, not by a quit";
    EXPECT_EQ(Count(2, 2007), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR,
                             (root / "run.script").string() + ":2: no object BaseWorld/Map/Background/Map/NoSuchCell"));
}

}  // namespace
