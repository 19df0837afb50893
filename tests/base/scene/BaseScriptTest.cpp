#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/base/BaseBuildingCellScript.hpp"
#include "base/base/BaseScript.hpp"
#include "base/base/BuildingCommand.hpp"
#include "core/bus/Messenger.hpp"
#include "core/net/CommandFamily.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/net/JsonHelper.hpp"
#include "core/net/ServerCommandView.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/Image.hpp"
#include "framework/popups/PopupEvent.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "world/world/WorldCommand.hpp"

namespace {

constexpr int CELL_COUNT = 3;

BuildingCellView Cell(std::int32_t id, const std::string& url, std::optional<CELL_STATE> state) {
    BuildingCellView view;
    view.cellId = id;
    view.url = url;
    if (state) {
        BuildingStateView s;
        s.currentState = *state;
        s.cellId = id;
        view.state = s;
    }
    return view;
}

// The smallest base scene: a controller over three cells, an IDLE state template, the requests it
// sends and the scene-ready reports.
class BaseSceneTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Time::SetClock(clock);
        Messenger<std::string>::AddListener(
            CONNECTION_EVENT::SEND_MESSAGE, [this](const std::string& text) { sent.push_back(text); },
            listeners);
        Messenger<>::AddListener(
            POPUP_EVENT::SCENE_LOADED, [this] { ++loaded; }, listeners);

        auto* root = engine::SceneObject::Create("Base");
        auto* cellsParent = engine::SceneObject::Create("BuildingCells", root);
        for (int i = 0; i < CELL_COUNT; ++i) {
            auto* object = engine::SceneObject::Create("Cell" + std::to_string(i), cellsParent);
            object->AddComponent<engine::ui::Image>();
            auto* picture = object->AddComponent<ComponentSpriteScript>();
            auto* cell = object->AddComponent<Base::BaseBuildingCellScript>();
            cell->imageComponent = picture;
            cells.push_back(cell);
        }
        engine::Runtime::BeginActivationBatch();
        controller = root->AddComponent<Base::BaseScript>();
        controller->buildingCellsParent = cellsParent;
        controller->animationsInspector.push_back(
            {CELL_STATE::IDLE, {engine::Template::Parse("Idle", R"({"name": "IdleDecoration"})")}});
        engine::Runtime::EndActivationBatch();
        engine::Runtime::RunFrame();
    }
    void TearDown() override {
        engine::Runtime::Shutdown();
        engine::Time::SetClock(nullptr);
    }

    void ReceiveBase(std::shared_ptr<BaseView> view) {
        Messenger<std::shared_ptr<BaseView>>::Broadcast(BUILDING_COMMAND::BASE, view);
    }
    void RunSeconds(double seconds) {
        for (int i = 0; i < 4; ++i) {
            clock->Advance(seconds / 4);
            engine::Runtime::RunFrame();
        }
    }

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::LogCapture log;
    engine::SceneObject* listeners = engine::SceneObject::Create("Listeners");
    std::vector<std::string> sent;
    int loaded = 0;
    std::vector<Base::BaseBuildingCellScript*> cells;
    Base::BaseScript* controller = nullptr;
};

TEST_F(BaseSceneTest, StartAsksForTheBaseThenTheSandboxState) {
    ASSERT_EQ(sent.size(), 2u);
    auto base = JsonHelper::ToObject<ServerCommandView>(sent[0]);
    auto sandbox = JsonHelper::ToObject<ServerCommandView>(sent[1]);
    ASSERT_TRUE(base && sandbox);
    EXPECT_EQ(base->commandFamily, COMMAND_FAMILY::BUILDING);
    EXPECT_EQ(base->command, static_cast<int>(BUILDING_COMMAND::BASE));
    EXPECT_EQ(sandbox->commandFamily, COMMAND_FAMILY::WORLD);
    EXPECT_EQ(sandbox->command, static_cast<int>(WORLD_COMMAND::IS_USER_IN_SANDBOX));
}

TEST_F(BaseSceneTest, BaseViewDrawsEveryCellWithItsPictureAndState) {
    auto view = std::make_shared<BaseView>();
    view->cellViews = {Cell(2, "common#shape_circle", CELL_STATE::EMPTY),
                       Cell(0, "common#shape_square", CELL_STATE::IDLE),
                       Cell(1, "common#shape_diamond", std::nullopt)};
    ReceiveBase(view);

    const std::vector<std::string> urls = {"common#shape_square", "common#shape_diamond",
                                           "common#shape_circle"};
    for (int i = 0; i < CELL_COUNT; ++i) {
        ASSERT_TRUE(cells[i]->currentView) << "cell " << i;
        EXPECT_EQ(cells[i]->currentView->url, urls[i]);
        EXPECT_EQ(cells[i]->cellId, i);
    }
    // the idle cell shows its decoration under the picture; the empty one shows nothing
    EXPECT_EQ(cells[0]->buildingState.first, CELL_STATE::IDLE);
    auto* idle = cells[0]->buildingState.second.Get();
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->parent(), cells[0]->gameObject());
    EXPECT_EQ(cells[2]->buildingState.second.Get(), nullptr);
    EXPECT_EQ(cells[1]->buildingState.first, CELL_STATE::UNKNOWN);

    // the same state again keeps the object
    ReceiveBase(view);
    EXPECT_EQ(cells[0]->buildingState.second.Get(), idle);
}

TEST_F(BaseSceneTest, ReportsReadyOneSecondAfterEachBase) {
    ReceiveBase(std::make_shared<BaseView>());
    RunSeconds(0.5);
    EXPECT_EQ(loaded, 0);
    RunSeconds(0.75);
    EXPECT_EQ(loaded, 1);
    ReceiveBase(std::make_shared<BaseView>());
    RunSeconds(1.25);
    EXPECT_EQ(loaded, 2);
}

struct BadInput {
    const char* name;
    std::shared_ptr<BaseView> view;
    const char* logged;
};

class BaseSceneBadInputTest : public BaseSceneTest, public testing::WithParamInterface<BadInput> {};

TEST_P(BaseSceneBadInputTest, IsLoggedAndTheSceneStillBecomesReady) {
    ReceiveBase(GetParam().view);
    EXPECT_TRUE(log.Contains(GetParam().logged));
    RunSeconds(1.25);
    if (GetParam().view) {
        EXPECT_EQ(loaded, 1);
        // the good cell of the same reply is still drawn
        ASSERT_TRUE(cells[1]->currentView);
        EXPECT_EQ(cells[1]->buildingState.first, CELL_STATE::IDLE);
    }
    for (auto* cell : cells) {
        if (cell != cells[1]) {
            EXPECT_EQ(cell->buildingState.second.Get(), nullptr);
        }
    }
}

std::shared_ptr<BaseView> WithGoodCell(BuildingCellView bad) {
    auto view = std::make_shared<BaseView>();
    view->cellViews = {bad, Cell(1, "common#shape_square", CELL_STATE::IDLE)};
    return view;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BaseSceneBadInputTest,
    testing::Values(BadInput{"NullView", nullptr, "Null view!"},
                    BadInput{"CellOutsideTheMap", WithGoodCell(Cell(CELL_COUNT, "x", CELL_STATE::IDLE)),
                             "Can`t find cell with id: 3"},
                    BadInput{"UnknownState", WithGoodCell(Cell(0, "x", static_cast<CELL_STATE>(42))),
                             "Unknown cell state 42"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BaseSceneTest, StateChangeFromIdleDestroysTheDecoration) {
    auto view = std::make_shared<BaseView>();
    view->cellViews = {Cell(0, "common#shape_square", CELL_STATE::IDLE)};
    ReceiveBase(view);
    ASSERT_NE(cells[0]->buildingState.second.Get(), nullptr);
    Messenger<std::shared_ptr<BuildingCellView>>::Broadcast(
        BUILDING_COMMAND::UPDATE_BUILDING_INFO,
        std::make_shared<BuildingCellView>(Cell(0, "common#shape_square", CELL_STATE::EMPTY)));
    engine::Runtime::RunFrame();
    EXPECT_EQ(cells[0]->buildingState.first, CELL_STATE::EMPTY);
    EXPECT_EQ(cells[0]->buildingState.second.Get(), nullptr);
    EXPECT_TRUE(cells[0]->gameObject()->children().empty());
}

}  // namespace
