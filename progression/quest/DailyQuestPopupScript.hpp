#pragma once
// The daily quest window (QUEST GET_DAILY_QUESTS). It stays open while the player collects: each answer is a
// fresh view for the same window, and coins fly from each collected quest's row into the treasury, whose
// amount grows only when they land.
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "framework/effects/ParticlesToTargetController.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/popups/records/DailyQuestPopupView.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "progression/quest/DailyQuestItemScript.hpp"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Quest {

class DailyQuestPopupScript : public Popup<DailyQuestPopupView> {
public:
    static constexpr int COINS_PER_QUEST = 20;

    engine::Ref<SingleActionButton> infoBtn;
    engine::Ref<SingleActionButton> closeBtn;
    engine::Ref<SingleActionButton> parentBtn;
    engine::Ref<SingleActionButton> collectTreasureBtn;
    engine::Ref<SingleActionButton> purchasePassBtn;
    // Its parent is the info panel.
    engine::Ref<SingleActionButton> closeInfoPopupBtn;
    engine::Ref<AbstractText> treasuryAmountText;
    engine::Ref<ComponentSpriteScript> treasuryAmountComponent;
    engine::Ref<AbstractText> treasuryRewardBtnText;
    engine::Ref<AbstractText> treasuryPassBtnText;
    engine::Ref<AbstractText> treasuryEndSeasonText;
    engine::Ref<AbstractText> questsUpdateText;
    engine::Ref<AbstractText> questsUpdateAbstractText;
    engine::Ref<engine::ui::ScrollRect> questsScroll;
    engine::Ref<engine::ui::Image> shadowImage;
    engine::Ref<engine::SceneObject> needPassGO;
    engine::Ref<ComponentSpriteScript> treasuryComponent;
    engine::Ref<engine::SceneObject> questsContainer;
    std::shared_ptr<engine::Template> questItemPrefab;
    // The coins: emitted at a row, steered to the treasury.
    engine::Ref<ParticlesToTargetController> particlesContrtoller;

    std::map<std::int32_t, engine::Ref<DailyQuestItemScript>> questsCache;
    bool allCompleted = false;
    std::deque<std::int32_t> waitForQuestRewards;
    // The treasury amount waiting to be shown; -1: none yet.
    std::int64_t newAmount = -1;
    std::string expectedProdId;

    void Awake() override;
    void OnDestroy() override;
    using Popup::InitItems;
    void InitItems(const std::shared_ptr<DailyQuestPopupView>& view) override;
    void OnBackButton() override;
    using Popup::ClosePopup;
    void ClosePopup() override;

    void CollectQuest(std::int32_t questId);
    void OnProductConfirmed(const std::string& productId);
    // The list shadow's alpha at a vertical scroll position.
    static float ShadowAlpha(float y);
    bool coinLoopRunning() const { return coinLoop_; }

    std::string TypeName() const override { return "Quest::DailyQuestPopupScript"; }
    static void DescribeFields(engine::FieldList<DailyQuestPopupScript>& f);

private:
    bool closed_ = false;
    bool coinLoop_ = false;
    void ShowRows(const DailyQuestPopupView& view);
    void ShowTreasury(const DailyQuestPopupView& view);
    void ShowUpdateTimer(const DailyQuestPopupView& view);
    void ShowAmount(std::int64_t amount);
    engine::Task CoinLoop();
    engine::Task FlyCoins(std::int32_t questId);
};

}  // namespace Quest
