#pragma once
// The progression windows on their real templates and the real popup queue: the popup fixture of the base
// windows with the progression components, the BONUS, QUEST and USER buffers to feed server commands, and
// the player's id 1001 for the windows that find the player's own row.
#include "core/state/UserBuffer.hpp"
#include "engine/platform/Localization.hpp"
#include "framework/effects/EffectComponentTypes.hpp"
#include "framework/hud/AvatarGroupCanvasScript.hpp"
#include "framework/popups/records/AccountLevelUpPopupView.hpp"
#include "framework/popups/records/RankPopupView.hpp"
#include "framework/popups/records/RateAppPopupView.hpp"
#include "framework/popups/records/SettingsView.hpp"
#include "framework/popups/records/VipInfoPopupView.hpp"
#include "framework/popups/PopupRoute.hpp"
#include "progression/account/ProgressionComponentTypes.hpp"
#include "progression/account/ProgressionUi.hpp"
#include "progression/bonus/BonusBuffer.hpp"
#include "progression/quest/QuestBuffer.hpp"
#include "progression/shop/ShopComponentTypes.hpp"
#include "tests/base/BaseTestSupport.hpp"
#include "tests/base/popups/BuildingPopupsFixture.hpp"

#include <optional>
#include <string>
#include <vector>

namespace ProgressionTest {

using BuildingPopupsTest::Sent;

class ProgressionFixture : public BuildingPopupsTest::BuildingPopupsFixture {
protected:
    static constexpr std::int64_t kPlayer = 1001;

    void SetUp() override {
        BuildingPopupsFixture::SetUp();
        EffectComponentTypes::Register();
        // the placeholder sprites the templates name
        for (const char* name : {"progression_coin", "progression_gold", "progression_ore"}) {
            library->AddSprite(name, engine::Sprite::FromTexture(std::make_shared<engine::Texture>(64, 64, name)));
        }
        ProgressionComponentTypes::Register();
        ShopComponentTypes::Register();
        engine::Localization::Instance().LoadFromText(R"({"EN": {
            "GENERAL_COLLECT": "Collect", "GENERAL_TODAY": "Today", "GENERAL_EMPTY": "Empty",
            "GENERAL_FREE": "Free", "GENERAL_EMPTY_BONUS": "No bonuses",
            "POPUP_DAILY_QUEST_UPDATE": "Quests change in", "POPUP_DAILY_QUEST_ALL_DONE": "All done"}})");
        UserBuffer::SetPopup<VIP::VipInfoPopupView>(USER_COMMAND::GET_VIP_INFO);
        UserBuffer::SetPopup<Account::AccountLevelUpPopupView>(USER_COMMAND::GET_LEVELUP_REWARD_INFO);
        UserBuffer::SetPopup<Rank::RankPopupView>(USER_COMMAND::GET_RANK_VIEW);
        UserBuffer::SetPopup<RateApp::RateAppPopupView>(USER_COMMAND::RATE_APP_POPUP);
        UserBuffer::SetPopup<Settings::SettingsView>(USER_COMMAND::SETTINGS);
        // the USER buffer takes the popup records registered before it is made
        userBuffer.emplace();
        // the player block learns the player's id from the HUD data
        managers->AddComponent<AvatarGroupCanvasScript>();
        Frame();
        userBuffer->ExecuteCommand(static_cast<int>(USER_COMMAND::USER_INFO), R"({"userId":1001})");
        Frame();
        TakeSent();
    }
    // The server's command, then the frames that show what it queued.
    template <class Buffer>
    void Receive(Buffer& buffer, int command, const std::string& data) {
        buffer.ExecuteCommand(command, data);
        Settle();
    }
    // What was sent of one family since the last call.
    std::vector<Sent> Requests(int family) {
        std::vector<Sent> out;
        for (auto& s : TakeSent()) {
            if (s.family == family) {
                out.push_back(std::move(s));
            }
        }
        return out;
    }
    void RunSeconds(double seconds) { basetest::RunSeconds(*clock, seconds); }
    static bool Shown(const engine::SceneObject* object) { return object != nullptr && object->activeSelf(); }
    template <class C>
    static bool Shown(const engine::Ref<C>& ref) {
        if constexpr (std::is_same_v<C, engine::SceneObject>) {
            return ref && ref->activeSelf();
        } else {
            return ref && ref->gameObject()->activeSelf();
        }
    }
    static std::string TextOf(const engine::Ref<AbstractText>& text) { return text ? text->Text() : "<none>"; }
    bool Logged(const std::string& part) const { return LogText().find(part) != std::string::npos; }

    BonusBuffer bonus;
    QuestBuffer quest;
    UserBuffer& User() { return *userBuffer; }

    std::optional<UserBuffer> userBuffer;
};

}  // namespace ProgressionTest
