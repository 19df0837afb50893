/*
 * Shows the heroes list and sees an army assignment through to its end. InitItems stores the view,
 * binds the close buttons and builds or refills the rows. A tapped row sends the request itself,
 * and the reply comes back as a message to the listeners set in Awake. The first reply for a list
 * triggers the follow-up its mode calls for and closes the popup. rows_ and rowIds_ run in
 * parallel and must change together.
 */
#include "base/hero/HeroesListPopupScript.hpp"

#include "base/army/ArmyBuffer.hpp"
#include "base/army/ArmyCommand.hpp"
#include "framework/widgets/Ui.hpp"
#include "core/bus/Messenger.hpp"
#include "core/state/DataScript.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/layout/TransformUtils.hpp"

#include <boost/describe/enum_to_string.hpp>

namespace Hero {

namespace {

// The key is the enumerator's own name, "SET_ATTACK_ARMY", so renaming the enumerator changes
// which action is found. Without a stored action nothing runs.
void RunDeferredAttackAction() {
    const char* key = boost::describe::enum_to_string(HEROES_LIST_ACTION_TYPE::SET_ATTACK_ARMY, "");
    if (auto action = DataScript::GetAction(key, true)) {
        action();
    }
}

}  // namespace

void HeroesListPopupScript::DescribeFields(engine::FieldList<HeroesListPopupScript>& f) {
    using S = HeroesListPopupScript;
    f.Field("heroesAmountText", &S::heroesAmountText)
        .Field("container", &S::container)
        .Field("heroPrefab", &S::heroPrefab)
        .Field("closeBtn", &S::closeBtn)
        .Field("parentBtn", &S::parentBtn)
        .Field("emptyTextGO", &S::emptyTextGO);
}

void HeroesListPopupScript::Awake() {
    // Registered here and not in InitItems, so that showing another view does not add a second
    // pair of listeners.
    Messenger<bool>::AddListener(
        ARMY_COMMAND::ADD_HERO, [this](bool) { OnHeroAdded(); }, gameObject());
    Messenger<bool>::AddListener(
        ARMY_COMMAND::REMOVE_HERO, [this](bool) { OnHeroRemoved(); }, gameObject());
}

void HeroesListPopupScript::InitItems(const std::shared_ptr<HeroesListPopupView>& view) {
    currentView = view;
    // Each new view may take one reply again.
    answered_ = false;
    Ui::Bind(closeBtn.Get(), [this] { ClosePopup(); });
    Ui::Bind(parentBtn.Get(), [this] { ClosePopup(); });
    Ui::SetText(heroesAmountText.Get(),
                std::to_string(view->heroes.size()) + "/" + std::to_string(view->maxHeroesAmount));
    if (!view->heroes.empty()) {
        BuildRows(*view);
    }
    Ui::SetActive(emptyTextGO.Get(), view->heroes.empty());
}

// Sizes are compared first, which keeps the indexing in range. Order counts: ids 7, 9 do not match
// 9, 7. A row reference that has become empty also forces a rebuild.
bool HeroesListPopupScript::SameHeroes(const std::vector<HeroView>& heroes) const {
    if (heroes.size() != rowIds_.size() || rows_.size() != rowIds_.size()) {
        return false;
    }
    for (size_t i = 0; i < heroes.size(); ++i) {
        if (heroes[i].heroId != rowIds_[i] || !rows_[i]) {
            return false;
        }
    }
    return true;
}

void HeroesListPopupScript::BuildRows(const HeroesListPopupView& view) {
    // The rows keep this callback, so it holds a Ref and checks it, and does nothing once the
    // popup is gone.
    auto closeAction = [self = engine::Ref<HeroesListPopupScript>(this)] {
        if (auto* popup = self.Get()) {
            popup->ClosePopup();
        }
    };
    // a refresh of the same heroes redraws the rows it has
    if (SameHeroes(view.heroes)) {
        for (size_t i = 0; i < view.heroes.size(); ++i) {
            rows_[i]->InitItems(view.heroes[i], view.actionType, closeAction);
        }
        return;
    }
    rows_.clear();
    rowIds_.clear();
    auto* parent = container.Get();
    TransformUtils::ClearContainer(parent);
    rows_.reserve(view.heroes.size());
    for (const HeroView& hero : view.heroes) {
        auto* row = Ui::InstantiateRow<HeroesListItemScript>(heroPrefab, parent);
        // A row that could not be made enters neither vector, which keeps their indexes aligned.
        // Three heroes with one failed row leave two ids, so the next refresh sees a different
        // size and rebuilds.
        if (row == nullptr) {
            continue;
        }
        row->InitItems(hero, view.actionType, closeAction);
        rows_.emplace_back(row);
        rowIds_.push_back(hero.heroId);
    }
}

void HeroesListPopupScript::OnHeroAdded() {
    if (!currentView || answered_) {
        return;  // one answer per list, however many rows
    }
    // Set before the follow-up, so a further reply arriving while that runs is already ignored.
    answered_ = true;
    switch (currentView->actionType) {
        case HEROES_LIST_ACTION_TYPE::TRAINING_ARMY_DEFENCE:
            ArmyBuffer::GetArmy(Army::ARMY_TYPE::DEFENCE);
            break;
        case HEROES_LIST_ACTION_TYPE::TRAINING_ARMY_OFFENCE:
            ArmyBuffer::GetArmy(Army::ARMY_TYPE::OFFENCE);
            break;
        case HEROES_LIST_ACTION_TYPE::SET_ATTACK_ARMY:
            RunDeferredAttackAction();
            break;
        default:
            break;
    }
    ClosePopup();
}

void HeroesListPopupScript::OnHeroRemoved() {
    if (!currentView || answered_) {
        return;
    }
    answered_ = true;
    // Only the attack mode has a follow-up after a removal; in the other modes the popup just
    // closes.
    if (currentView->actionType == HEROES_LIST_ACTION_TYPE::SET_ATTACK_ARMY) {
        RunDeferredAttackAction();
    }
    ClosePopup();
}

}  // namespace Hero
