// The army window on its real template, through the ARMY buffer and the real popup queue, headless with the
// offscreen renderer at 1280 x 720:
// - BM_ArmyWindowOpen/N: from the arrival of a GET_ARMY view with N unit rows (and N trainable rows) to the
//   end of the first frame that draws the window; N = 0 is the paired reference (the window without rows).
// - BM_ArmyWindowRefresh/same: an UPDATE_ARMY push with the same 50 unit ids and its frame; the rows are
//   reused (rowsCreated stays 0). BM_ArmyWindowRefresh/new, the paired reference, changes one id every time,
//   so all rows are built again.
#include "PopupBenchScene.hpp"
#include "base/army/ArmyBuffer.hpp"
#include "base/army/ArmyComponentTypes.hpp"
#include "base/army/TrainingScript.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "framework/popups/PopupTabGroupScript.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <set>
#include <string>

namespace {

std::string ArmyView(int rows, int firstId, const char* army = "0") {
    std::string units;
    std::string training;
    for (int i = 0; i < rows; ++i) {
        const std::string id = std::to_string(firstId + i);
        units += (i ? "," : "") + std::string(R"({"id":)") + id + R"(,"url":"u)" + id + R"(","quantity":)" +
                 std::to_string(10 + i) + R"(,"canRemove":true,"armyType":)" + army + "}";
        training +=
            (i ? "," : "") + std::string(R"({"id":)") + id + R"(,"url":"u)" + id + R"(","armyType":)" + army +
            R"(,"progressView":{"currentAmount":1,"maxAmount":5,"timeLeft":60000,"totalTime":90000,)" +
            R"("active":)" + (i == 0 ? "true" : "false") + "}}";
    }
    return std::string(R"({"type":20,"armyType":)") + army +
           R"(,"currentArmyBalance":50,"maxArmyBalance":100,"heroView":{"heroId":3,"url":"h","armyType":0},)" +
           R"("armyUnits":[)" + units + R"(],"trainingUnits":[)" + training + R"(],"totalTimeLeft":600000})";
}

class Scene : public benchscene::PopupBenchScene {
public:
    Scene() {
        ArmyComponentTypes::Register();
        engine::ComponentRegistry::Register<PopupTabGroupScript>("PopupTabGroupScript");
        engine::ComponentRegistry::Register<PopupTabGroupScript::TabButton>("PopupTabGroupScript::TabButton");
    }
    Army::TrainingScript* Window() const { return OnShow<Army::TrainingScript>(); }
    int FramesUntilShown() { return PopupBenchScene::FramesUntilShown<Army::TrainingScript>(); }

    ArmyBuffer buffer;
};

void BM_ArmyWindowOpen(benchmark::State& state) {
    Scene scene;
    const std::string view = ArmyView(static_cast<int>(state.range(0)), 1);
    int frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.buffer.ExecuteCommand(static_cast<int>(ARMY_COMMAND::GET_ARMY), view);
        frames = scene.FramesUntilShown();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (auto* window = scene.Window()) {
            window->ClosePopup();
        }
        scene.Frame();
        scene.Frame();
    }
    state.counters["frames"] = frames;
}

size_t CountRows(engine::SceneObject* content) {
    return content == nullptr ? 0 : content->children().size();
}

void BM_ArmyWindowRefresh(benchmark::State& state) {
    Scene scene;
    const bool sameIds = state.range(0) == 1;
    scene.buffer.ExecuteCommand(static_cast<int>(ARMY_COMMAND::GET_ARMY), ArmyView(50, 1));
    scene.FramesUntilShown();
    auto* window = scene.Window();
    if (window == nullptr) {
        state.SkipWithError("the army window did not open");
        return;
    }
    const std::string same = ArmyView(50, 1);
    const std::string moved[2] = {ArmyView(50, 2), ArmyView(50, 1)};
    std::set<engine::SceneObject*> first(window->currentArmyContent->children().begin(),
                                         window->currentArmyContent->children().end());
    size_t created = 0;
    int turn = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.buffer.ExecuteCommand(static_cast<int>(ARMY_COMMAND::UPDATE_ARMY),
                                    sameIds ? same : moved[turn]);
        scene.Frame();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        turn = 1 - turn;
        for (auto* row : window->currentArmyContent->children()) {
            if (!first.contains(row)) {
                ++created;
                first.insert(row);
            }
        }
    }
    state.counters["rowsCreated"] = static_cast<double>(created);
    state.counters["rows"] = static_cast<double>(CountRows(window->currentArmyContent.Get()));
}

}  // namespace

BENCHMARK(BM_ArmyWindowOpen)->Arg(0)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArmyWindowRefresh)
    ->ArgName("same")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
