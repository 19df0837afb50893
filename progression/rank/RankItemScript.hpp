#pragma once
// One row of the ranking list: place, player, level, what was stolen and the reward; the player's own row is
// taller, framed and marked.
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "framework/layout/AbstractInitItems.hpp"
#include "framework/popups/records/RankUserView.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"

#include <cstdint>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Rank {

class RankItemScript : public AbstractInitItems<RankUserView> {
public:
    static constexpr float ownerHeight = 100;
    static constexpr float defaultHeight = 84;
    static constexpr const char* color = "#F8FBFFFF";

    engine::Ref<ComponentSpriteScript> backgroundComponent;
    engine::Ref<ComponentSpriteScript> mainRankIconComponent;
    engine::Ref<ComponentSpriteScript> rewardRankIconComponent;
    engine::Ref<ComponentSpriteScript> rewardIconComponent;
    engine::Ref<ComponentSpriteScript> avatarComponent;
    engine::Ref<AbstractText> placeText;
    // Carries the button that opens the player's profile.
    engine::Ref<AbstractText> userNameText;
    engine::Ref<AbstractText> levelText;
    engine::Ref<AbstractText> stolenAmountText;
    engine::Ref<AbstractText> rewardAmountText;
    engine::Ref<engine::ui::Image> outerFrameImage;
    engine::Ref<engine::SceneObject> currentUserPointGO;
    std::int64_t userId = -1;

    void InitItems(RankUserView view) override;
    // The row's height: the own row is taller.
    static float HeightOf(const RankUserView& view, std::int64_t ownId) {
        return view.userId == ownId ? ownerHeight : defaultHeight;
    }

    std::string TypeName() const override { return "Rank::RankItemScript"; }
    static void DescribeFields(engine::FieldList<RankItemScript>& f);
};

}  // namespace Rank
