/*
 * Shows either an army's hero or an empty slot, and turns the two buttons into requests. Init
 * stores the hero id and army type, and the button handlers read them later, so a click acts on
 * the view shown last. A negative id stands for no hero throughout.
 */
#include "base/army/ArmyHero.hpp"

#include "base/army/ArmyBuffer.hpp"
#include "framework/widgets/Ui.hpp"
#include "base/army/TrainingEvent.hpp"
#include "base/hero/HeroBuffer.hpp"
#include "core/bus/Messenger.hpp"
#include "engine/templates/FieldList.hpp"

namespace Army {

void ArmyHero::DescribeFields(engine::FieldList<ArmyHero>& f) {
    f.Field("name", &ArmyHero::name)
        .Field("image", &ArmyHero::image)
        .Field("removeHero", &ArmyHero::removeHero)
        .Field("addHero", &ArmyHero::addHero)
        .Field("withoutHero", &ArmyHero::withoutHero)
        .Field("heroExist", &ArmyHero::heroExist)
        .Field("heroNotExist", &ArmyHero::heroNotExist);
}

void ArmyHero::Awake() {
    Ui::Bind(removeHero.Get(), [this] { RemoveHero(); });
    Ui::Bind(addHero.Get(), [this] { AddHero(); });
}

// An absent view and a view with a negative id both show the empty slot, but only the latter sets
// armyType. For example, heroId -1 with DEFENCE hides the picture, and AddHero then asks for the
// defence list; with no view the earlier army type stays.
void ArmyHero::Init(const std::optional<ArmyHeroView>& view) {
    heroId = view ? view->heroId : -1;
    Ui::SetText(name.Get(), heroNotExist);
    if (view) {
        armyType = view->armyType;
    }
    const bool exists = heroId >= 0;
    if (exists) {
        if (auto* picture = image.Get(); picture != nullptr && !view->url.empty()) {
            picture->SetUrl(view->url);
        }
        // The text is the fixed heroExist label, not the hero's own name from the view.
        Ui::SetText(name.Get(), heroExist);
    }
    // after the load: a loaded sprite shows its object again
    Ui::SetActive(image.Get(), exists);
    Ui::SetActive(removeHero.Get(), exists);
    Ui::SetActive(withoutHero.Get(), !exists);
}

void ArmyHero::AddHero() {
    // the list has a lower priority than the army window: it would wait behind it unseen
    Messenger<>::Broadcast(TRAINING_EVENT::CLOSE_TRAINING_POPUP);
    HeroBuffer::GetHeroesList(armyType == ARMY_TYPE::DEFENCE
                                  ? Hero::HEROES_LIST_ACTION_TYPE::TRAINING_ARMY_DEFENCE
                                  : Hero::HEROES_LIST_ACTION_TYPE::TRAINING_ARMY_OFFENCE);
}

void ArmyHero::RemoveHero() {
    // Guards against a click while no hero is set, so no request is sent for an empty slot.
    if (heroId >= 0) {
        ArmyBuffer::RemoveHero(armyType);
    }
}

}  // namespace Army
