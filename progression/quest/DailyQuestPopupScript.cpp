/*
 * Drives the daily quest window through a series of views. InitItems compares a new view with the
 * previous one to find quests just collected, refreshes rows, countdowns and treasury, and then
 * keeps the view for the next comparison. A press on a row's button sends the request and starts
 * CoinLoop once; that loop takes the ids InitItems queued in waitForQuestRewards one at a time and
 * lets FlyCoins play each flight and then show newAmount. The queue, newAmount and questsCache are
 * shared by both sides, so the order of updates matters.
 */
#include "progression/quest/DailyQuestPopupScript.hpp"

#include "core/bus/Messenger.hpp"
#include "core/records/ShopCommand.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "framework/layout/TransformUtils.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/text/LocalizationHelper.hpp"
#include "framework/text/Utils.hpp"
#include "progression/account/ProgressionUi.hpp"
#include "progression/purchase/IAPUtils.hpp"
#include "progression/quest/QuestBuffer.hpp"

#include <algorithm>

namespace Quest {

namespace Ui = Progression::Ui;

void DailyQuestPopupScript::DescribeFields(engine::FieldList<DailyQuestPopupScript>& f) {
    using S = DailyQuestPopupScript;
    // Pairs members with their names as literal strings, so renaming a member does not rename its
    // entry here.
    f.Field("infoBtn", &S::infoBtn)
        .Field("closeBtn", &S::closeBtn)
        .Field("parentBtn", &S::parentBtn)
        .Field("collectTreasureBtn", &S::collectTreasureBtn)
        .Field("purchasePassBtn", &S::purchasePassBtn)
        .Field("closeInfoPopupBtn", &S::closeInfoPopupBtn)
        .Field("treasuryAmountText", &S::treasuryAmountText)
        .Field("treasuryAmountComponent", &S::treasuryAmountComponent)
        .Field("treasuryRewardBtnText", &S::treasuryRewardBtnText)
        .Field("treasuryPassBtnText", &S::treasuryPassBtnText)
        .Field("treasuryEndSeasonText", &S::treasuryEndSeasonText)
        .Field("questsUpdateText", &S::questsUpdateText)
        .Field("questsUpdateAbstractText", &S::questsUpdateAbstractText)
        .Field("questsScroll", &S::questsScroll)
        .Field("shadowImage", &S::shadowImage)
        .Field("needPassGO", &S::needPassGO)
        .Field("treasuryComponent", &S::treasuryComponent)
        .Field("questsContainer", &S::questsContainer)
        .Field("questItemPrefab", &S::questItemPrefab)
        .Field("particlesContrtoller", &S::particlesContrtoller);
}

// Below 0.1 there is no shadow; from there alpha climbs on a curve, about 0.14 at 0.1 and 0.33 at
// 0.2 (0.2 / 0.6). At 0.4 the formula reaches 0.4 / 0.4 = 1, so it joins the constant part without
// a jump and the divisor never gets near zero.
float DailyQuestPopupScript::ShadowAlpha(float y) {
    if (y < 0.1F) {
        return 0;
    }
    return y < 0.4F ? y / (0.8F - y) : 1.0F;
}

void DailyQuestPopupScript::Awake() {
    Messenger<std::string>::AddListener(SHOP_COMMAND::CONFIRM_BUY_PRODUCT,
                                        {this, &DailyQuestPopupScript::OnProductConfirmed}, gameObject());
}

// Reloads the quests only for the pass offered here. While expectedProdId is empty, no
// confirmation matches, not even one with an empty id.
void DailyQuestPopupScript::OnProductConfirmed(const std::string& productId) {
    if (!expectedProdId.empty() && productId == expectedProdId) {
        QuestBuffer::GetDailyQuests();
    }
}

void DailyQuestPopupScript::InitItems(const std::shared_ptr<DailyQuestPopupView>& view) {
    // A quest whose canGetReward went from true to false has been collected since the last view,
    // so its id is queued for a coin flight. The first view has nothing to compare with and queues
    // nothing.
    if (currentView) {
        for (const auto& quest : view->quests) {
            const auto& old = currentView->quests;
            const auto before = std::find_if(old.begin(), old.end(),
                                             [&](const DailyQuestItemView& q) { return q.questId == quest.questId; });
            if (before != old.end() && before->canGetReward && !quest.canGetReward) {
                waitForQuestRewards.push_back(quest.questId);
            }
        }
    }
    const auto* infoPanel = closeInfoPopupBtn ? closeInfoPopupBtn->gameObject()->parent() : nullptr;
    // The handler keeps a Ref and resolves it on each press instead of holding a raw panel
    // pointer.
    Ui::Bind(infoBtn.Get(), [infoPanel = engine::Ref<engine::SceneObject>(const_cast<engine::SceneObject*>(infoPanel))] {
        Ui::SetActive(infoPanel.Get(), true);
    });
    Ui::Bind(closeInfoPopupBtn.Get(), [infoPanel = engine::Ref<engine::SceneObject>(const_cast<engine::SceneObject*>(infoPanel))] {
        Ui::SetActive(infoPanel.Get(), false);
    });
    Ui::Bind(closeBtn.Get(), [this] { ClosePopup(); });
    Ui::Bind(parentBtn.Get(), [this] { ClosePopup(); });
    if (!view->treasury) {
        engine::Log::Warning("Daily quests without a treasury: the treasury block keeps what it shows");
    }
    ShowRows(*view);
    // Set before the timer starts, because the timer's callback reads it. An empty quest list also
    // counts as all completed.
    allCompleted = std::all_of(view->quests.begin(), view->quests.end(),
                               [](const DailyQuestItemView& q) { return q.normalizedProgress >= 1; });
    ShowUpdateTimer(*view);
    if (view->treasury) {
        ShowTreasury(*view);
    }
    if (auto* scroll = questsScroll.Get()) {
        // The scroll callback goes through a Ref, so a scroll event arriving after the window is
        // gone does nothing.
        const engine::Ref<DailyQuestPopupScript> self(this);
        scroll->onValueChanged = [self](engine::Vec2 position) {
            if (auto* window = self.Get(); window != nullptr && window->shadowImage) {
                window->shadowImage->SetColor({1, 1, 1, ShadowAlpha(position.y)});
            }
        };
    }
    // Replaced only now: the comparison at the top needs the earlier view.
    currentView = view;
    if (view->treasury && view->treasury->passView) {
        expectedProdId = view->treasury->passView->productId;
    }
}

// Updates the existing rows when they match the view, otherwise rebuilds the whole list. With five
// quests, five live children and a live cached row for each id, the rows stay; one unknown id or a
// different count recreates them all. Every path that fills rows gives them the same collect
// callback.
void DailyQuestPopupScript::ShowRows(const DailyQuestPopupView& view) {
    auto* container = questsContainer.Get();
    const auto collect = [this](std::int32_t id) { CollectQuest(id); };
    size_t live = 0;
    if (container != nullptr) {
        for (const auto* child : container->children()) {
            // Dead children may still be listed, so only live ones are compared with the number of
            // quests.
            live += child->IsAlive() ? 1 : 0;
        }
    }
    const bool sameRows = container != nullptr && live == view.quests.size() &&
                          std::all_of(view.quests.begin(), view.quests.end(), [this](const DailyQuestItemView& q) {
                              const auto found = questsCache.find(q.questId);
                              // A cached id is not enough: the Ref must still lead to an existing
                              // row.
                              return found != questsCache.end() && found->second;
                          });
    if (sameRows) {
        for (const auto& quest : view.quests) {
            // The check above guarantees an entry for this id, so the [] lookup cannot insert an
            // empty one.
            questsCache[quest.questId]->InitItems(quest, collect);
        }
        return;
    }
    TransformUtils::ClearContainer(container);
    // The cached Refs belong to the rows just cleared, so the cache has to be emptied together
    // with the container.
    questsCache.clear();
    if (container == nullptr || !questItemPrefab) {
        engine::Log::Error("Daily quests: no list or row template");
        return;
    }
    for (const auto& quest : view.quests) {
        auto* instance = engine::TemplateLoader::Instantiate(*questItemPrefab, container);
        auto* row = instance ? instance->GetComponent<DailyQuestItemScript>() : nullptr;
        if (row == nullptr) {
            // A row that could not be made gets no cache entry, so a later view that still lists
            // this quest fails the sameRows test and tries a rebuild.
            continue;
        }
        // Keeps the rows in the order of the view.
        instance->SetAsLastSibling();
        if (!quest.reward) {
            engine::Log::Warning("Daily quest " + std::to_string(quest.questId) + " without a reward");
        }
        row->InitItems(quest, collect);
        questsCache[quest.questId] = engine::Ref<DailyQuestItemScript>(row);
    }
}

// Starts the countdown to the next set of quests; without a queue or with a time of zero or less,
// no timer is started.
void DailyQuestPopupScript::ShowUpdateTimer(const DailyQuestPopupView& view) {
    auto* queue = QueueCoroutineManager::Instance;
    if (queue == nullptr || view.questsUpdateTime <= 0) {
        return;
    }
    const engine::Ref<DailyQuestPopupScript> self(this);
    queue->RunTimer(
        Ui::TimerName(*this) + "_questsUpdateTime", view.questsUpdateTime, questsUpdateAbstractText.Get(), nullptr,
        [self](std::int64_t left) {
            auto* window = self.Get();
            if (window == nullptr) {
                return;
            }
            // Chosen anew on each call, so the wording follows allCompleted when a later view
            // changes it.
            const char* key = window->allCompleted ? "POPUP_DAILY_QUEST_ALL_DONE" : "POPUP_DAILY_QUEST_UPDATE";
            Ui::SetText(window->questsUpdateText.Get(),
                        LocalizationHelper::GetLocalizedText(key) +
                            " <font=\"St.Transmission/ST_SmoothHinted_Readable\">" + Utils::FormatDate(left) +
                            "</font>");
        },
        Timer::TIMER_FORMAT::ONLY_DAYS_IF_MORE_THAN_ZERO);
}

void DailyQuestPopupScript::ShowAmount(std::int64_t amount) {
    Ui::SetText(treasuryAmountText.Get(), std::to_string(amount));
}

void DailyQuestPopupScript::ShowTreasury(const DailyQuestPopupView& view) {
    const auto& treasury = *view.treasury;
    Ui::LoadNative(treasuryComponent.Get(), treasury.url);
    const std::int64_t amount = treasury.treasureAmount ? treasury.treasureAmount->value : 0;
    // The first amount and any decrease are shown at once; an increase waits for FlyCoins. With
    // 100 as the last amount, 150 leaves the label alone until the coins have landed, while 0
    // after collecting the treasury appears immediately.
    if (newAmount == -1 || amount < newAmount) {
        ShowAmount(amount);
    }
    // Stored after the comparison, which needs the previous amount; FlyCoins shows this value
    // later.
    newAmount = amount;
    // A product id means the pass is still on offer: the purchase button and needPassGO are shown
    // and the collect button is hidden. An empty id reverses all three.
    const std::string productId = treasury.passView ? treasury.passView->productId : std::string();
    Ui::SetActive(purchasePassBtn.Get(), !productId.empty());
    if (!productId.empty()) {
        IAPUtils::SetIAPPurchaseAction(purchasePassBtn.Get(), productId);
        // No label is passed, since the price is only the tail of a longer text built here.
        Ui::SetText(treasuryPassBtnText.Get(), LocalizationHelper::GetLocalizedText("POPUP_DAILY_QUEST_PASS") + " " +
                                                   IAPUtils::GetLocalizedPrice(productId, nullptr));
    }
    Ui::SetActive(needPassGO.Get(), !productId.empty());
    Ui::SetActive(collectTreasureBtn.Get(), productId.empty());
    Ui::SetInteractable(collectTreasureBtn.Get(), amount > 0);
    Ui::SetText(treasuryRewardBtnText.Get(), LocalizationHelper::GetLocalizedText(amount <= 0 ? "GENERAL_EMPTY" : "GENERAL_COLLECT"));
    // The amount is captured by value and the button is bound again for each view with a treasury,
    // so the handler checks the figure that belongs to the latest one.
    Ui::Bind(collectTreasureBtn.Get(), [amount] {
        if (amount > 0) {
            QuestBuffer::DailyQuestCollectTreasury();
        }
    });
    if (auto* queue = QueueCoroutineManager::Instance; queue != nullptr && treasury.passView) {
        // The callback asks for the quests again, so the window gets a new view instead of
        // closing.
        queue->RunTimer(Ui::TimerName(*this) + "_season", treasury.passView->time, treasuryEndSeasonText.Get(),
                        [] { QuestBuffer::GetDailyQuests(); });
    }
    if (treasury.treasureAmount) {
        Ui::LoadNative(treasuryAmountComponent.Get(), treasury.treasureAmount->url);
    }
}

// Sends the request and makes sure one coin loop is running. No flight starts here: that waits
// until a new view confirms the collection and InitItems queues the id.
void DailyQuestPopupScript::CollectQuest(std::int32_t questId) {
    QuestBuffer::DailyQuestCollectDailyReward(questId);
    if (!coinLoop_) {
        coinLoop_ = true;
        StartTask(CoinLoop());
    }
}

// Plays queued flights strictly one after another, as the next id is read only after FlyCoins has
// finished. The loop has no exit of its own.
engine::Task DailyQuestPopupScript::CoinLoop() {
    co_await engine::EndOfFrame{};
    for (;;) {
        if (!waitForQuestRewards.empty()) {
            co_await FlyCoins(waitForQuestRewards.front());
        }
        // Gives up the frame on every pass; with an empty queue the loop would otherwise spin
        // without returning control.
        co_await engine::EndOfFrame{};
    }
}

engine::Task DailyQuestPopupScript::FlyCoins(std::int32_t questId) {
    auto* coins = particlesContrtoller.Get();
    const auto row = questsCache.find(questId);
    auto* emitter = coins ? coins->GetEmitterRT() : nullptr;
    // The row is used only before the first wait, because a view arriving during the flight may
    // rebuild questsCache and invalidate the iterator.
    if (emitter != nullptr && row != questsCache.end() && row->second && row->second->treasuryStuffComponent) {
        // the row's treasury icon, in the emitter's parent space
        const engine::Vec3 from = row->second->treasuryStuffComponent->gameObject()->transform().position();
        auto* parent = emitter->gameObject()->parent();
        coins->SetEmitterLocalPosition(parent ? parent->transform().InverseTransformPoint(from) : from);
        // One coin per frame makes a stream spread over 20 frames rather than a single burst.
        for (int i = 0; i < COINS_PER_QUEST; ++i) {
            coins->Emit(1);
            co_await engine::EndOfFrame{};
        }
        // Holds back the amount below until no coin is left in flight.
        while (particlesContrtoller && particlesContrtoller->GetActiveParticlesCount() > 0) {
            co_await engine::EndOfFrame{};
        }
    }
    // This and the removal below run even when no flight was possible; otherwise CoinLoop would
    // pick the same id forever. The newest total is shown whole, so with two quests queued the
    // first landing already brings the label to the final amount.
    if (newAmount != -1) {
        ShowAmount(newAmount);
    }
    // CoinLoop only peeks at the front and InitItems only appends, so the id is still first here
    // and is removed once its flight is over.
    if (!waitForQuestRewards.empty() && waitForQuestRewards.front() == questId) {
        waitForQuestRewards.pop_front();
    }
    co_await engine::EndOfFrame{};
}

// The first press closes an open info panel, and only the next one closes the window.
void DailyQuestPopupScript::OnBackButton() {
    auto* infoPanel = closeInfoPopupBtn ? closeInfoPopupBtn->gameObject()->parent() : nullptr;
    if (Ui::Shown(infoPanel)) {
        Ui::SetActive(infoPanel, false);
        return;
    }
    ClosePopup();
}

// The timers belong to the shared queue, not the window, so they are cleared under the same names
// they were started with.
void DailyQuestPopupScript::OnDestroy() {
    if (auto* queue = QueueCoroutineManager::Instance) {
        queue->ClearTimer(Ui::TimerName(*this) + "_questsUpdateTime");
        queue->ClearTimer(Ui::TimerName(*this) + "_season");
    }
}

void DailyQuestPopupScript::ClosePopup() {
    // Several buttons and the back key lead here; the flag lets just the first call reach the base
    // class.
    if (!closed_) {
        closed_ = true;
        Popup::ClosePopup();
    }
}

}  // namespace Quest
