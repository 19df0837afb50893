// The real client against devserver's map actions scenario: a tap on a farm of the province opens its
// actions; a castle's attack button opens the set-up, the attack goes out, the server asks to confirm it
// and the confirmed attack goes out again.
#include "engine/input/Input.hpp"
#include "engine/world2d/Camera.hpp"
#include "framework/popups/PopupParent.hpp"
#include "tests/e2e/E2EClient.hpp"
#include "world/actions/AttackArmySettingsPopupScript.hpp"
#include "world/actions/ConfirmAttackPopupScript.hpp"
#include "world/actions/ProvinceObjectActionsPopupScript.hpp"
#include "world/province/ProvinceObjectScript.hpp"
#include "world/province/ProvinceSceneScript.hpp"
#include "world/world/WorldBuffer.hpp"

#include <boost/json.hpp>

namespace {

// Drives the province's popups, where one step's popup leads to the next: object actions, attack
// set-up, then confirmation. WaitFor finds the popup of the wanted type and lets it run a little
// before the test taps inside it. The castle test starts from the request itself and checks the
// two attack messages, while the farm test starts from a click on the map and so covers the way
// from the screen to that request.
class MapActionsE2ETest : public e2e::ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        // the province, with the map actions, the army and heroes and the base it includes
        StartWithBuiltBundles("province-world.json");
    }
    static bool Shown(engine::SceneObject* object) { return object != nullptr && object->activeInHierarchy(); }
    template <class Script>
    Script* WaitFor(double seconds = 10.0) {
        Script* found = nullptr;
        RunUntil(
            [&] {
                // The cast gives null for a popup of another type as well as for none. While the
                // previous popup is still up, the wait simply goes on until the wanted one
                // replaces it.
                auto* host = PopupParent::Current();
                found = host ? dynamic_cast<Script*>(host->script.Get()) : nullptr;
                return found != nullptr;
            },
            seconds);
        RunFor(0.3);
        return found;
    }
};

TEST_F(MapActionsE2ETest, TappedCastleIsAttackedAfterTheShieldConfirmation) {
    StartClient();
    ASSERT_TRUE(InReadyBase());
    // what the province scene sends for a tap on Dagny's castle
    WorldBuffer::GetProvinceObjectActions(104);
    auto* actions = WaitFor<ProvinceObjectActionsPopupScript>();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->userNameText->Text(), "Dagny");
    ASSERT_TRUE(actions->attackBtn->interactable());
    Tap(actions->attackBtn->gameObject());

    auto* setup = WaitFor<AttackArmySettingsPopupScript>();
    ASSERT_NE(setup, nullptr);
    ASSERT_EQ(setup->armySelectionScripts.size(), 3U);
    // With 60 in the first slider the total reads 100, so the text is more than a copy of that
    // slider's value.
    setup->armySelectionScripts[0]->slider->SetValue(60);
    EXPECT_EQ(setup->totalArmyQuantityText->Text(), "100");
    Tap(setup->sendAttackButton->gameObject());

    auto* confirm = WaitFor<ConfirmAttackPopupScript>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_NE(confirm->infoText->Text().find("01:02:03"), std::string::npos) << confirm->infoText->Text();
    Tap(confirm->attackBtn->gameObject());
    // The same command is sent twice, once from the set-up and once from the confirmation, so the
    // wait is for a count of 2.
    ASSERT_TRUE(RunUntil([&] { return Count(9, 9002) == 2; }));

    // Each message is an array with the attack first and the confirmed flag second. The flag is
    // false in the first message and true in the second; the 60 set on the slider comes back as
    // the first unit's quantity.
    const auto attacks = Received(9, 9002);
    const auto first = boost::json::parse(attacks[0]).as_array();
    EXPECT_EQ(first.at(0).at("attackObjectView").at("id").to_number<int>(), 104);
    EXPECT_EQ(first.at(0).at("units").at(0).at("startQuantity").to_number<int>(), 60);
    EXPECT_FALSE(first.at(1).as_bool());
    EXPECT_TRUE(boost::json::parse(attacks[1]).as_array().at(1).as_bool());
    RunFor(0.5);
    // A missing popup host and a host without a script both count as nothing on show.
    EXPECT_EQ(PopupParent::Current() ? PopupParent::Current()->script.Get() : nullptr, nullptr);
}

TEST_F(MapActionsE2ETest, TapOnAFarmOfTheProvinceOpensItsActions) {
    StartClient();
    ASSERT_TRUE(InReadyBase());
    SceneExtension::Load(SCENE::PROVINCE());
    ASSERT_TRUE(InScene("Province"));
    ProvinceObjectScript* farm = nullptr;
    // The scene's instance can be null and the farm absent while the province loads, so both are
    // looked up again on each frame until the scene is ready.
    ASSERT_TRUE(RunUntil([&] {
        auto* scene = ProvinceSceneScript::instance;
        farm = scene ? scene->GetMapObject(203) : nullptr;
        return farm != nullptr && SCENE::Ready();
    }));
    RunFor(1.0);
    const auto* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The position is projected only after the pause above, so it matches what the camera shows
    // when the click is injected. The click carries just a screen point, and the client has to
    // find the farm under it.
    const auto screen = camera->WorldToScreenPoint(farm->gameObject()->transform().position()).xy();
    engine::Input::InjectClick(screen);
    auto* actions = WaitFor<ProvinceObjectActionsPopupScript>();
    // The printed count helps to place a failure: 0 means the click sent no request, 1 means the
    // request went out but the popup did not show.
    ASSERT_NE(actions, nullptr) << Count(7, 7002);
    EXPECT_EQ(Received(7, 7002), std::vector<std::string>{"203"});
    EXPECT_TRUE(Shown(actions->farmGroupGO.Get()));
}

}  // namespace
