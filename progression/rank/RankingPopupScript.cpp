/*
 * Drives the ranking window from one shared RankPopupView. InitItems fills the header and bonus
 * panel, has ShowRows find the own row and set up the recycling list, then starts PlaceList, which
 * scrolls the list at the end of the frame and only then makes the window visible. ownIndex_ and
 * placement_ carry the decision from ShowRows to PlaceList, so that order must stay. When the
 * countdown ends, the ranks are requested again.
 */
#include "progression/rank/RankingPopupScript.hpp"

#include "core/state/UserBuffer.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/hud/AvatarGroupCanvasScript.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "progression/account/ProgressionUi.hpp"
#include "progression/rank/RankItemScript.hpp"

namespace Rank {

namespace Ui = Progression::Ui;

// Feeds the recycling list from the view. It shares ownership of the view and the row template, so
// both live as long as the list may ask for rows.
class RankingPopupScript::Adapter : public engine::ui::RecyclingListAdapter {
public:
    Adapter(std::shared_ptr<RankPopupView> view, std::shared_ptr<engine::Template> row, engine::SceneObject* parent)
        : view_(std::move(view)), row_(std::move(row)), parent_(parent), ownId_(AvatarGroupCanvasScript::GetUserId()) {}

    // The index must lie inside rankList; it does as long as the item count is set from that same
    // list.
    float ItemHeight(int index) override { return RankItemScript::HeightOf(view_->rankList[size_t(index)], ownId_); }
    // The argument is ignored because all rows use one template; own and other rows differ only in
    // how they are filled. Gives null when there is no template or no instance could be made.
    std::unique_ptr<engine::ui::RecyclingListHolder> CreateHolder(int) override {
        auto* instance = row_ ? engine::TemplateLoader::Instantiate(*row_, parent_.Get()) : nullptr;
        if (instance == nullptr) {
            return nullptr;
        }
        return std::make_unique<engine::ui::RecyclingListHolder>(engine::ui::RectTransform::Of(instance));
    }
    // Runs whenever a holder is given an index, so one row object shows different players over
    // time.
    void UpdateHolder(engine::ui::RecyclingListHolder& holder) override {
        if (auto* row = holder.root()->gameObject()->GetComponent<RankItemScript>()) {
            row->InitItems(view_->rankList[size_t(holder.itemIndex())]);
        }
    }

private:
    std::shared_ptr<RankPopupView> view_;
    std::shared_ptr<engine::Template> row_;
    engine::Ref<engine::SceneObject> parent_;
    // Read once at construction, so the heights stay consistent for the life of the adapter.
    std::int64_t ownId_;
};

void RankingPopupScript::DescribeFields(engine::FieldList<RankingPopupScript>& f) {
    using S = RankingPopupScript;
    f.Field("closeBtn", &S::closeBtn)
        .Field("parentBtn", &S::parentBtn)
        .Field("backBtn", &S::backBtn)
        .Field("infoBtn", &S::infoBtn)
        .Field("infoCloseBtn", &S::infoCloseBtn)
        .Field("bonusRankCloseBtn", &S::bonusRankCloseBtn)
        .Field("container", &S::container)
        .Field("containerSR", &S::containerSR)
        .Field("rankItemPrefab", &S::rankItemPrefab)
        .Field("currentRankIcon", &S::currentRankIcon)
        .Field("rankNameText", &S::rankNameText)
        .Field("rankNameBtn", &S::rankNameBtn)
        .Field("rankInfoBubbleGO", &S::rankInfoBubbleGO)
        .Field("bonusInfoScript", &S::bonusInfoScript)
        .Field("endSeasonGroupScript", &S::endSeasonGroupScript)
        .Field("endRankTimerText", &S::endRankTimerText)
        .Field("firstStuffComponent", &S::firstStuffComponent)
        .Field("secondStuffComponent", &S::secondStuffComponent)
        .Field("midToCompare", &S::midToCompare)
        .Field("listPaddingTop", &S::listPaddingTop)
        .Field("canvasGroup", &S::canvasGroup);
}

// Picks the scroll position from the own row's place. With 20 rows, indexes 0 to 3 give TOP, 4 to
// 16 AT_ROW and 17 to 19 BOTTOM; an absent row (-1) gives BOTTOM. The ends are separate cases
// because a row there cannot be brought to the reference point without scrolling past the list. In
// a short list the first test wins: with 5 rows, index 3 is TOP and index 4 is BOTTOM.
RankingPopupScript::Placement RankingPopupScript::PlaceOwnRow(int index, int n) {
    if (index < 0) {
        return Placement::BOTTOM;
    }
    if (index <= 3) {
        return Placement::TOP;
    }
    return index <= n - 4 ? Placement::AT_ROW : Placement::BOTTOM;
}

void RankingPopupScript::Awake() {
    BindButtons();
}

// The three closing buttons share ClosePopup, which ignores repeated calls.
void RankingPopupScript::BindButtons() {
    Ui::Bind(closeBtn.Get(), [this] { ClosePopup(); });
    Ui::Bind(parentBtn.Get(), [this] { ClosePopup(); });
    Ui::Bind(backBtn.Get(), [this] { ClosePopup(); });
    Ui::Bind(infoBtn.Get(), [this] {
        if (auto* bubble = rankInfoBubbleGO.Get()) {
            bubble->SetActive(!bubble->activeSelf());
        }
    });
    Ui::Bind(infoCloseBtn.Get(), [this] { Ui::SetActive(rankInfoBubbleGO.Get(), false); });
    Ui::Bind(rankNameBtn.Get(), [this] { Ui::SetActive(bonusInfoScript.Get(), true); });
    Ui::Bind(bonusRankCloseBtn.Get(), [this] { Ui::SetActive(bonusInfoScript.Get(), false); });
}

// Expects a non-null view and keeps it, since ShowRows, the adapter and OnDestroy all work on the
// same object.
void RankingPopupScript::InitItems(const std::shared_ptr<RankPopupView>& view) {
    currentView = view;
    Ui::SetText(rankNameText.Get(), view->userRank.rankName);
    Ui::Load(currentRankIcon.Get(), view->userRank.rankIconUrl);
    if (auto* bonuses = bonusInfoScript.Get()) {
        bonuses->InitItems(view->bonuses);
    }
    ShowRows();
    if (auto* queue = QueueCoroutineManager::Instance) {
        // Started after ShowRows, whose placement and list it reads.
        queue->RunNow(PlaceList());
    }
    if (view->seasonResult) {
        if (auto* result = endSeasonGroupScript.Get()) {
            result->InitItems(*view->seasonResult);
            Ui::SetActive(result, true);
        }
    }
    // With no season time left no countdown starts, so it cannot request the ranks straight away.
    if (auto* queue = QueueCoroutineManager::Instance; queue != nullptr && view->seasonTimeLeft > 0) {
        queue->RunTimer(
            Ui::TimerName(*this), view->seasonTimeLeft, endRankTimerText.Get(), [] { UserBuffer::GetRanksInfo(); },
            nullptr, Timer::TIMER_FORMAT::ONLY_DAYS_IF_MORE_THAN_ZERO);
    }
    Ui::Load(firstStuffComponent.Get(), view->stolenOreIconUrl);
    Ui::Load(secondStuffComponent.Get(), view->stolenWoodIconUrl);
}

// Finds the own row, decides the placement and rebuilds the list for the current view.
void RankingPopupScript::ShowRows() {
    const auto& rows = currentView->rankList;
    const std::int64_t ownId = AvatarGroupCanvasScript::GetUserId();
    // Reset first, so an index from an earlier view does not survive when the player is absent
    // from the new list.
    ownIndex_ = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].userId == ownId) {
            ownIndex_ = static_cast<int>(i);
            break;
        }
    }
    // An empty ranking is a normal case and is not reported; only a filled list without the player
    // is.
    if (ownIndex_ < 0 && !rows.empty()) {
        engine::Log::Warning("Ranking: the player's own row is not in the list");
    }
    placement_ = PlaceOwnRow(ownIndex_, static_cast<int>(rows.size()));
    auto* scroll = containerSR.Get();
    if (scroll == nullptr || container.Get() == nullptr) {
        engine::Log::Error("Ranking: the list has no scroll view");
        return;
    }
    // The list component is created once; on later calls it is released before it gets a new
    // adapter, so rows of the old view are not carried over.
    if (!list_) {
        list_ = scroll->gameObject()->AddComponent<engine::ui::RecyclingList>();
    } else {
        list_->Release();
    }
    adapter_ = std::make_shared<Adapter>(currentView, rankItemPrefab, container.Get());
    engine::ui::RecyclingListParams params;
    params.scrollRect = scroll;
    params.content = engine::ui::RectTransform::Of(container.Get());
    params.paddingTop = listPaddingTop;
    list_->Initialize(params, adapter_);
    // The count comes from the list the adapter reads, which keeps the indexes it is asked for in
    // range.
    list_->SetItemCount(static_cast<int>(rows.size()));
}

// Scrolls the list and reveals the window over several frames.
engine::Task RankingPopupScript::PlaceList() {
    const engine::Ref<RankingPopupScript> self(this);
    co_await engine::EndOfFrame{};
    // The window may have been destroyed during the wait; members must not be touched before this
    // check.
    if (!self) {
        co_return;
    }
    if (auto* list = list_.Get(); list != nullptr && list->itemCount() > 0) {
        switch (placement_) {
            case Placement::TOP:
                list->JumpTo(0, 0, 0);
                break;
            case Placement::BOTTOM:
                list->JumpTo(list->itemCount() - 1, 1, 1);
                break;
            case Placement::AT_ROW: {
                const float referenceY =
                    midToCompare ? engine::ui::RectTransform::Of(midToCompare.Get())->anchoredPosition().y : 0;
                if (auto* content = engine::ui::RectTransform::Of(container.Get())) {
                    // The rows above the own one are all 84 high, so the offset is a plain
                    // product: index 10 with no padding and a reference of 0 gives 50 + 10 * 84 =
                    // 890.
                    content->SetAnchoredPosition({0, RowOffset(ownIndex_, referenceY, listPaddingTop)});
                }
                // The content was moved directly and not through JumpTo, so the list is told to
                // lay out the rows for the new position.
                list->LayoutPass();
                break;
            }
        }
    }
    // Two more frames pass before the reveal, so the player does not see the list jump. The step
    // is outside the list check, so an empty ranking is revealed too.
    co_await engine::EndOfFrame{};
    co_await engine::EndOfFrame{};
    if (self && canvasGroup) {
        canvasGroup->SetAlpha(1);
    }
}

// Closes one layer per press: season result, then bonus panel, then info bubble, and the window
// itself only when none of them is open.
void RankingPopupScript::OnBackButton() {
    if (auto* result = endSeasonGroupScript.Get(); result != nullptr && result->gameObject()->activeSelf()) {
        Ui::SetActive(result, false);
    } else if (auto* bonuses = bonusInfoScript.Get(); bonuses != nullptr && bonuses->gameObject()->activeSelf()) {
        Ui::SetActive(bonuses, false);
    } else if (Ui::Shown(rankInfoBubbleGO.Get())) {
        Ui::SetActive(rankInfoBubbleGO.Get(), false);
    } else {
        ClosePopup();
    }
}

void RankingPopupScript::OnDestroy() {
    // the same view shown again from the queue must not repeat the result
    if (currentView) {
        currentView->seasonResult.reset();
    }
    // Stops the countdown, which would otherwise outlive the window and still request the ranks.
    if (auto* queue = QueueCoroutineManager::Instance) {
        queue->ClearTimer(Ui::TimerName(*this));
    }
}

void RankingPopupScript::ClosePopup() {
    if (closed_) {
        return;
    }
    // Set before the base call, so a second tap or a call made during closing returns at once.
    closed_ = true;
    Popup::ClosePopup();
}

}  // namespace Rank
