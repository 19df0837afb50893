/*
 * Fills one row of the heroes list and turns its tap into a request. InitItems stores the hero's
 * id and the list's mode, draws the row and binds the button to Choose, which reads both when the
 * tap comes. Choose only sends the request; what follows an army assignment is decided by the
 * popup that listens for the reply. A row can be filled again for a refresh, and its stat tiles
 * are then reused where possible.
 */
#include "base/hero/HeroesListItemScript.hpp"

#include "base/army/ArmyBuffer.hpp"
#include "base/hero/HeroBuffer.hpp"
#include "base/hero/HeroStatItemScript.hpp"
#include "framework/widgets/Ui.hpp"
#include "core/records/ArmyType.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/layout/TransformUtils.hpp"

namespace Hero {

void HeroesListItemScript::DescribeFields(engine::FieldList<HeroesListItemScript>& f) {
    using S = HeroesListItemScript;
    f.Field("heroLevelText", &S::heroLevelText)
        .Field("heroNameText", &S::heroNameText)
        .Field("heroComponent", &S::heroComponent)
        .Field("backgroundComponent", &S::backgroundComponent)
        .Field("statsContainer", &S::statsContainer)
        .Field("statPrefab", &S::statPrefab)
        .Field("button", &S::button);
}

void HeroesListItemScript::InitItems(const HeroView& heroView, HEROES_LIST_ACTION_TYPE type,
                                     std::function<void()> closeAction) {
    close = std::move(closeAction);
    currentHeroId = heroView.heroId;
    currentType = type;
    FillStats(heroView.stats);
    // Captures the row and not the id, so a tap acts on whatever the latest InitItems stored.
    Ui::Bind(button.Get(), [this] { Choose(); });
    Ui::SetText(heroLevelText.Get(), std::to_string(heroView.level));
    Ui::SetText(heroNameText.Get(), heroView.name);
    // The two pictures change as a pair: if either address is empty, the row keeps both pictures
    // it has.
    if (!heroView.backgroundUrl.empty() && !heroView.url.empty()) {
        Ui::LoadSprite(backgroundComponent.Get(), heroView.backgroundUrl);
        Ui::LoadSprite(heroComponent.Get(), heroView.url);
    }
}

void HeroesListItemScript::FillStats(const std::vector<HeroStatView>& stats) {
    auto* container = statsContainer.Get();
    // a refresh with as many stats redraws the tiles it has
    if (container != nullptr && container->childCount() == stats.size()) {
        bool reused = true;
        // Three stats over three existing tiles are redrawn in place, while a fourth stat leads to
        // the rebuild below. A child without the tile component stops the loop and also leads
        // there. With no stats and no children the loop never runs and the method returns at once.
        for (size_t i = 0; i < stats.size() && reused; ++i) {
            auto* tile = container->GetChild(i)->GetComponent<HeroStatItemScript>();
            reused = tile != nullptr;
            if (tile != nullptr) {
                tile->InitItems(stats[i]);
            }
        }
        if (reused) {
            return;
        }
    }
    TransformUtils::InstantiateItems<HeroStatView>(container, statPrefab, stats, true);
}

void HeroesListItemScript::Choose() {
    if (currentHeroId < 0) {
        // the server never gives negative ids: a broken row asks nothing
        engine::Log::Warning("Heroes list: row without a valid hero id " + std::to_string(currentHeroId));
        return;
    }
    // Two modes send the same offence request; they part only when the reply comes, where the
    // popup runs the deferred attack action for one and asks for the army for the other.
    switch (currentType) {
        case HEROES_LIST_ACTION_TYPE::HERO_INFO:
            HeroBuffer::GetSingleHero(currentHeroId, 0);
            break;
        case HEROES_LIST_ACTION_TYPE::SET_ATTACK_ARMY:
        case HEROES_LIST_ACTION_TYPE::TRAINING_ARMY_OFFENCE:
            ArmyBuffer::AddHero(currentHeroId, Army::ARMY_TYPE::OFFENCE);
            break;
        case HEROES_LIST_ACTION_TYPE::TRAINING_ARMY_DEFENCE:
            ArmyBuffer::AddHero(currentHeroId, Army::ARMY_TYPE::DEFENCE);
            break;
        // The enum has a fixed 32-bit base, so it can hold a number that no enumerator names; such
        // a mode is logged and sends nothing.
        default:
            engine::Log::Warning("Heroes list: unknown action type " +
                                 std::to_string(static_cast<int>(currentType)));
            break;
    }
}

}  // namespace Hero
