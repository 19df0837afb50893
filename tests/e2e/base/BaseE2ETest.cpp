// The real client against devserver's start-up scenario, with the bundles the build packed: the base
// scene draws the server's cells, asks for the sandbox state, and the client's stored switches survive
// a restart on the same data folder.
#include "base/base/BaseBuildingCellScript.hpp"
#include "base/base/BaseScript.hpp"
#include "core/state/DataScript.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/KeyValueStore.hpp"
#include "engine/platform/PersistentData.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "tests/e2e/E2EClient.hpp"

#include <cstdlib>

namespace {

using e2e::fs::path;

// The server starts in SetUp and runs until TearDown, while a test may stop and start the client
// in between. Counts of received requests therefore add up over all client runs of one test.
class BaseE2ETest : public e2e::ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        StartWithBuiltBundles();
    }
};

TEST_F(BaseE2ETest, BaseDrawsTheServersCells) {
    StartClient();
    ASSERT_TRUE(InScene("Base")) << "never entered the base";
    auto* controller = Find<Base::BaseScript>();
    ASSERT_NE(controller, nullptr);
    // The pictures are counted from zero on each frame, and a cell without an image or a sprite
    // adds nothing. The wait needs exactly eight, so a ninth picture would time out just as seven
    // would.
    ASSERT_TRUE(RunUntil([&] {
        int withPicture = 0;
        for (auto& [id, cell] : controller->cells) {
            auto* image = cell->imageComponent.Get();
            withPicture += image && image->GetSprite() ? 1 : 0;
        }
        return withPicture == 8;
    })) << "the eight cells of the base did not get their pictures";
    EXPECT_EQ(Count(7, 7010), 1u) << "the sandbox state was asked for once";
}

TEST_F(BaseE2ETest, ScreenshotShowsTheBuildingsOfTheCells) {
    StartClient();
    // Waiting for the scene alone is not enough for a pixel count: InReadyBase also runs the
    // frames in which the load cover fades.
    ASSERT_TRUE(InReadyBase());
    auto frame = Screenshot("base.png", "BASE_E2E_SCREENSHOT");
    ASSERT_NE(frame, nullptr);
    ExpectBuildingsDrawn(*frame);
}

TEST_F(BaseE2ETest, StoredSwitchesSurviveARestartOnTheSameDataFolder) {
    StartClient();
    ASSERT_TRUE(InScene("Base"));
    EXPECT_EQ(DataScript::GetInt(DataScript::Keys::SOUND), 1) << "a new player starts with sound on";
    DataScript::SaveInt(DataScript::Keys::SOUND, 0);
    DataScript::SaveInt(DataScript::Keys::NOTIFICATIONS, 0);
    // The client is stopped before its file is read, and StartClient below then builds a new one
    // from the same options, dataDir included.
    StopClient();
    const std::string stored = e2e::Read(root / "data" / engine::KeyValueStore::kFileName);
    // This is a plain text search, so it depends on the store writing no space after the colon.
    EXPECT_NE(stored.find("\"SOUND\":0"), std::string::npos) << stored;
    // the store forgets the first run: another data folder has no switches
    engine::PersistentData::SetDataPath((root / "elsewhere").string());
    engine::KeyValueStore::Reload();
    // The -1 shows that the saved 0 is no longer held in memory, so the 0 read after the restart
    // has to come from the first folder's file. It also differs from the 1 a running client gave a
    // new player.
    EXPECT_EQ(DataScript::GetInt(DataScript::Keys::SOUND), -1);

    StartClient();
    ASSERT_TRUE(InScene("Base"));
    EXPECT_EQ(DataScript::GetInt(DataScript::Keys::SOUND), 0);
    EXPECT_EQ(DataScript::GetInt(DataScript::Keys::NOTIFICATIONS), 0);
    // The same server saw both runs, hence one login for each.
    EXPECT_EQ(Count(0, 1), 2u) << "both runs logged in";
}

TEST_F(BaseE2ETest, TapOnACellOpensItsMenuAndTellsTheServer) {
    StartClient();
    ASSERT_TRUE(InReadyBase());
    auto* controller = Find<Base::BaseScript>();
    ASSERT_NE(controller, nullptr);
    auto* hall = controller->cells.at(0);
    Tap(hall->gameObject());
    ASSERT_TRUE(RunUntil([&] { return Count(2, 2007) == 1; })) << "no BUILDING_TAP";
    EXPECT_EQ(Received(2, 2007), std::vector<std::string>{"0"});
    EXPECT_NE(hall->menu.Get(), nullptr);
    // the town hall's two actions fly out: the information and the upgrade icons show
    RunFor(0.6);
    auto frame = Screenshot("menu.png", "BASE_MENU_SCREENSHOT");
    ASSERT_NE(frame, nullptr);
    EXPECT_GT(e2e::CountPixels(*frame, e2e::Exactly(0x3A, 0x7A, 0xC8)), 300) << "no information button";
    EXPECT_GT(e2e::CountPixels(*frame, e2e::Exactly(0x4A, 0xA0, 0x4A)), 300) << "no upgrade button";
}

TEST_F(BaseE2ETest, CollectingTheMineRefreshesTheCounters) {
    StartClient();
    ASSERT_TRUE(InReadyBase());
    auto* controller = Find<Base::BaseScript>();
    ASSERT_NE(controller, nullptr);
    auto* mine = controller->cells.at(1);
    // An empty state object leaves sign null, so the assertion below reports it before anything is
    // dereferenced.
    auto* sign = mine->buildingState.second.Get() ? mine->buildingState.second->Find("Collect") : nullptr;
    ASSERT_NE(sign, nullptr);
    ASSERT_TRUE(sign->activeInHierarchy()) << "the mine has something to collect";
    // Taken before the tap, so that inventory requests already made do not satisfy the last wait.
    const size_t inventories = Count(1, 1014);
    Tap(sign);
    ASSERT_TRUE(RunUntil([&] { return Count(2, 2005) == 1; })) << "no COLLECT_RESOURCES";
    EXPECT_EQ(Received(2, 2005), std::vector<std::string>{"1"});
    // Checked once the collect request has arrived, when a tap that also reached the cell could
    // have shown up as a second request.
    EXPECT_EQ(Count(2, 2007), 0u) << "the collect sign takes the tap, not the cell";
    ASSERT_TRUE(RunUntil([&] { return Count(1, 1014) > inventories; }))
        << "the inventory was not asked again";
}

}  // namespace
