// The real client against devserver's start-up scenario: the town hall's radial menu opens the upgrade
// popup from the built-in popup bundle, taps reach its buttons, and the info popup reports its building
// when it closes.
#include "base/base/BaseBuildingCellScript.hpp"
#include "base/base/BaseScript.hpp"
#include "base/base/BuildingBuffer.hpp"
#include "base/base/BuildingInfoPopupScript.hpp"
#include "base/base/BuildingUpgradePopupScript.hpp"
#include "base/base/RadialMenuScript.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/popups/PopupParent.hpp"
#include "tests/e2e/E2EClient.hpp"

namespace {

// Each test runs the client from start-up and uses three kinds of evidence: scene objects, screen
// pixels, and the messages that Received and Count list by family and command number.
class BuildingPopupsE2ETest : public e2e::ClientTest {
protected:
    // The base set-up runs first, and the bundles are chosen before a test body calls StartClient.
    void SetUp() override {
        ClientTest::SetUp();
        StartWithBuiltBundles();
    }
    // Gives null while there is no host, while the host's script is of another type, or while the
    // popup has no currentView yet. Polling it therefore waits until the popup holds a view whose
    // fields can be read.
    template <class Script>
    static Script* OnShow() {
        PopupParent* host = PopupParent::Current();
        auto* popup = host ? dynamic_cast<Script*>(host->script.Get()) : nullptr;
        return popup && popup->currentView ? popup : nullptr;
    }
};

TEST_F(BuildingPopupsE2ETest, TheMenusUpgradeButtonOpensTheUpgradePopupAndItsCloseButtonClosesIt) {
    StartClient();
    ASSERT_TRUE(InReadyBase());
    auto* hall = Find<Base::BaseScript>()->cells.at(0);
    Tap(hall->gameObject());
    ASSERT_TRUE(RunUntil([&] { return hall->menu.Get() != nullptr; }));
    RunFor(0.6);  // the buttons fly out
    auto* menu = hall->menu->GetComponent<RadialMenuScript>();
    Tap(menu->buttonsContainer->GetChild(1));  // the town hall's second action: upgrade

    BuildingUpgradePopupScript* popup = nullptr;
    // The predicate stores the pointer as it polls, so popup is set once the wait succeeds.
    ASSERT_TRUE(RunUntil([&] { return (popup = OnShow<BuildingUpgradePopupScript>()) != nullptr; }))
        << "no upgrade popup";
    // Comparing the whole list also proves that the tap asked only once, for cell 0.
    EXPECT_EQ(Received(2, 2002), std::vector<std::string>{"0"});
    EXPECT_EQ(popup->headerText->text(), "Town hall: level 4");
    EXPECT_EQ(popup->infoTextContainer->childCount(), 3u);
    EXPECT_TRUE(popup->priceDescriptionBackgroundGO->activeInHierarchy());
    // Ore stands at ORE_X only when wood is shown too; a lone price would sit at 0.
    EXPECT_FLOAT_EQ(popup->orePriceRT->anchoredPosition().x, BuildingUpgradePopupScript::ORE_X);
    EXPECT_EQ(popup->instantAmountText->text(), "150");
    ASSERT_TRUE(RunUntil([&] { return Count(2, 2006) == 1; }));
    EXPECT_EQ(Received(2, 2006), std::vector<std::string>{"[0,1]"});
    RunFor(0.8);  // the menu flies in, the icons arrive
    auto frame = Screenshot("upgrade.png", "BUILDING_UPGRADE_SCREENSHOT");
    ASSERT_NE(frame, nullptr);
    EXPECT_GT(e2e::CountPixels(*frame, e2e::Exactly(0x1B, 0x27, 0x35)), 20000) << "no popup window";

    // a tap inside the window does not reach the background behind it
    Tap(popup->headerText->gameObject());
    // Leaves time for a wrongly triggered close to happen before the same popup is expected.
    RunFor(0.2);
    ASSERT_EQ(OnShow<BuildingUpgradePopupScript>(), popup);
    Tap(popup->closeButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return PopupParent::Current()->IsEmpty(); }));
    EXPECT_EQ(Count(2, 2003), 0u) << "closing builds nothing";
}

TEST_F(BuildingPopupsE2ETest, InfoPopupShowsTheServersRowsAndReportsItsBuildingWhenClosed) {
    StartClient();
    ASSERT_TRUE(InScene("Base"));
    ASSERT_TRUE(RunUntil([] { return SCENE::Ready(); }));
    // Asks for cell 0 directly instead of through the menu, which is why the scene has to be ready
    // first.
    BuildingBuffer::GetBuildingInfo(0);
    BuildingInfoPopupScript* popup = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (popup = OnShow<BuildingInfoPopupScript>()) != nullptr; }));
    EXPECT_EQ(popup->headerText->text(), "Town hall");
    EXPECT_EQ(popup->infoTextContainer->childCount(), 4u);
    ASSERT_TRUE(RunUntil([&] { return popup->buildingComponent->GetSprite() != nullptr; }))
        << "the picture never arrived";
    popup->closeButton->InvokeAction();
    // Searches the list instead of comparing it whole, because other statistics may have been sent
    // in the same session.
    auto sentStat = [&](const std::string& values) {
        const auto stats = Received(1, 1034);
        return std::find(stats.begin(), stats.end(), values) != stats.end();
    };
    ASSERT_TRUE(RunUntil([&] { return sentStat("[2,[1]]"); })) << "no INFO_CLOSED for the town hall";
    // An absence can only be checked after a pause, since a second statistic could still follow
    // the first.
    RunFor(0.2);
    EXPECT_FALSE(sentStat("[1,[5]]")) << "no closing statistic of the queue for this kind";
}

}  // namespace
