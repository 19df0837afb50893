#pragma once
// The ranking window (USER GET_RANK_VIEW): the player's rank, the bonus panel, the list with the player's own
// row placed in view, the season countdown and, once after a season, the player's result. The list builds
// only the rows in sight, so a long ranking opens as fast as a short one.
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RecyclingList.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/popups/records/RankPopupView.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "progression/rank/EndSeasonGroupScript.hpp"
#include "progression/rank/RankBonusGroupScript.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

namespace Rank {

class RankingPopupScript : public Popup<RankPopupView> {
public:
    static constexpr float OWNER_ITEM_HEIGHT = 100;
    static constexpr float DEFAULT_HEIGHT = 84;

    // Where the own row puts the list.
    enum class Placement { TOP, AT_ROW, BOTTOM };
    // The own row's index (-1: absent) among n rows.
    static Placement PlaceOwnRow(int index, int n);
    // The list's offset that brings row `index` to the reference rectangle.
    static float RowOffset(int index, float referenceY, float topPadding) {
        return referenceY + topPadding + 50 + static_cast<float>(index) * DEFAULT_HEIGHT;
    }

    engine::Ref<SingleActionButton> closeBtn;
    engine::Ref<SingleActionButton> parentBtn;
    engine::Ref<SingleActionButton> backBtn;
    engine::Ref<SingleActionButton> infoBtn;
    engine::Ref<SingleActionButton> infoCloseBtn;
    engine::Ref<SingleActionButton> bonusRankCloseBtn;
    // The list's content; rows are made from rankItemPrefab as they come into sight.
    engine::Ref<engine::SceneObject> container;
    engine::Ref<engine::ui::ScrollRect> containerSR;
    std::shared_ptr<engine::Template> rankItemPrefab;
    engine::Ref<ComponentSpriteScript> currentRankIcon;
    engine::Ref<AbstractText> rankNameText;
    engine::Ref<SingleActionButton> rankNameBtn;
    engine::Ref<engine::SceneObject> rankInfoBubbleGO;
    engine::Ref<RankBonusGroupScript> bonusInfoScript;
    engine::Ref<EndSeasonGroupScript> endSeasonGroupScript;
    engine::Ref<AbstractText> endRankTimerText;
    engine::Ref<ComponentSpriteScript> firstStuffComponent;
    engine::Ref<ComponentSpriteScript> secondStuffComponent;
    engine::Ref<engine::SceneObject> midToCompare;
    // Top padding of the list.
    float listPaddingTop = 0;
    // The window starts transparent and shows once the list is placed.
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;

    void Awake() override;
    void OnDestroy() override;

    using Popup::InitItems;
    void InitItems(const std::shared_ptr<RankPopupView>& view) override;
    void OnBackButton() override;
    using Popup::ClosePopup;
    void ClosePopup() override;

    engine::ui::RecyclingList* List() const { return list_.Get(); }
    // The index of the own row the last placement found, -1 when absent.
    int ownIndex() const { return ownIndex_; }
    Placement placement() const { return placement_; }

    std::string TypeName() const override { return "Rank::RankingPopupScript"; }
    static void DescribeFields(engine::FieldList<RankingPopupScript>& f);

private:
    class Adapter;
    engine::Ref<engine::ui::RecyclingList> list_;
    std::shared_ptr<Adapter> adapter_;
    int ownIndex_ = -1;
    Placement placement_ = Placement::BOTTOM;
    bool closed_ = false;
    void BindButtons();
    void ShowRows();
    engine::Task PlaceList();
};

}  // namespace Rank
