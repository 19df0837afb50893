#pragma once
// The popup scene of the building popups' tests (real popup queue and host, the popup bundle's templates,
// sprites answered at once, owned stuff amounts) with the map's popups, the three map buffers and a data
// folder of its own, so that views arrive the way the server sends them.
#include "core/state/DataScript.hpp"
#include "engine/platform/PersistentData.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "tests/base/popups/BuildingPopupsFixture.hpp"
#include "world/actions/WorldActionsComponentTypes.hpp"
#include "world/world/ScoutBuffer.hpp"
#include "world/world/ScoutCommand.hpp"
#include "world/world/WarBuffer.hpp"
#include "world/world/WarCommand.hpp"
#include "world/world/WorldBuffer.hpp"

#include <boost/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace MapActionsTests {

using BuildingPopupsTest::Sent;

class MapActionsFixture : public BuildingPopupsTest::BuildingPopupsFixture {
protected:
    void SetUp() override {
        BuildingPopupsFixture::SetUp();
        WorldActionsComponentTypes::Register();
        // the popup bundle's sprite names, so that templates naming them instantiate
        const auto sheets = std::filesystem::path(CLIENT_SOURCE_DIR) / "assets" / "popup" / "sprites";
        for (const auto& entry : std::filesystem::directory_iterator(sheets)) {
            if (entry.path().extension() != ".json") {
                continue;
            }
            const auto sheet = boost::json::parse(BuildingPopupsTest::ReadFile(entry.path()));
            for (const auto& sprite : sheet.at("sprites").as_array()) {
                const std::string name(sprite.at("name").as_string());
                library->AddSprite(name, engine::Sprite::FromTexture(std::make_shared<engine::Texture>(8, 8, name)));
            }
        }
        engine::Localization::Instance().LoadFromText(R"({"EN": {
            "GENERAL_NO": "No", "GENERAL_PRICE": "Price", "GENERAL_LEVEL": "Level",
            "GENERAL_NOT_ENOUGH_RESOURCES": "Not enough resources", "GENERAL_SCOUT_NOW": "Scout now",
            "SCOUT_FEATURE_INFO_SUCCESS_CHANCE": "Success", "SCOUT_FEATURE_INFO_AVAILABLE_AFTER": "Available in",
            "POPUP_PROVINCE_OBJECT_ACTIONS_CAN_ATTACK": "Can attack",
            "POPUP_PROVINCE_OBJECT_ACTIONS_CANT_ATTACK": "Cannot attack",
            "SHIELD_INFO_WITHOUT_TIME_FULL": "Your shield will be gone.",
            "SHIELD_INFO_PART_0": "Your shield has", "SHIELD_INFO_PART_1": "left."}})");
        dir = std::filesystem::temp_directory_path() /
              ("map-actions-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::PersistentData::SetDataPath(dir.string());
    }
    void TearDown() override {
        DataScript::GetAction("SET_ATTACK_ARMY", true);
        BuildingPopupsFixture::TearDown();
        engine::PersistentData::SetDataPath("");
        std::filesystem::remove_all(dir);
    }

    // The server sends a command of the family; the frames that show a popup follow.
    void Receive(AbstractBuffer& buffer, int command, const std::string& data) {
        buffer.ExecuteCommand(command, data);
        Settle();
    }
    template <class Script>
    Script* Open(AbstractBuffer& buffer, int command, const std::string& data) {
        Receive(buffer, command, data);
        auto* popup = OnShow<Script>();
        EXPECT_NE(popup, nullptr) << LogText();
        return popup;
    }
    // Requests of the map, army and hero families since the last call (statistics left out).
    std::vector<Sent> TakeRequests() {
        std::vector<Sent> requests;
        for (auto& s : TakeSent()) {
            if (s.family == 7 || s.family == 8 || s.family == 9 || s.family == 10 || s.family == 12) {
                requests.push_back(std::move(s));
            }
        }
        return requests;
    }
    static bool Shown(engine::SceneObject* object) { return object != nullptr && object->activeInHierarchy(); }
    template <class C>
    static bool Shown(const engine::Ref<C>& component) {
        return component && component->gameObject()->activeInHierarchy();
    }
    static std::string TextOf(const engine::Ref<AbstractText>& text) { return text ? text->Text() : "<none>"; }
    static void Click(const engine::Ref<SingleActionButton>& button) {
        ASSERT_TRUE(button);
        button->InvokeAction();
    }
    std::filesystem::path DataFile(const std::string& name) const { return dir / name; }
    void WriteDataFile(const std::string& name, const std::string& text) const {
        std::ofstream(DataFile(name)) << text;
    }
    // Frames of 1/60 s until `seconds` have passed.
    void RunSeconds(double seconds) {
        const int frames = static_cast<int>(std::ceil(seconds * 60.0 - 1e-6));
        for (int i = 0; i < frames; ++i) {
            Frame(1.0 / 60.0);
        }
    }
    bool PopupShown() const { return PopupParent::Current() && PopupParent::Current()->script; }

    std::filesystem::path dir;
    WorldBuffer world;
    WarBuffer war;
    ScoutBuffer scout;
};

}  // namespace MapActionsTests
