/*
 * Fills the hero tab from a view and guards the level-up button against a second request while one
 * is under way. InitItems writes the texts, reuses or rebuilds the stat rows, then sets the
 * button. LevelUp sends the request and raises blockLevelUp, and the answer arrives as another
 * InitItems call. An animated answer leaves the old level and old stat values visible until the
 * clip's ShowNewStats event, and the block in place until its EndLevelUpAnim event.
 */
#include "base/hero/HeroInfoPopupHeroGroupScript.hpp"

#include "base/base/RequirementsGroupScript.hpp"
#include "base/hero/HeroBuffer.hpp"
#include "framework/widgets/Ui.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/layout/TransformUtils.hpp"
#include "framework/text/LocalizationHelper.hpp"

#include <algorithm>
#include <set>

namespace Hero {

void HeroInfoPopupHeroGroupScript::DescribeFields(engine::FieldList<HeroInfoPopupHeroGroupScript>& f) {
    using S = HeroInfoPopupHeroGroupScript;
    f.Field("heroComponent", &S::heroComponent)
        .Field("levelValueText", &S::levelValueText)
        .Field("levelValueBackText", &S::levelValueBackText)
        .Field("nameText", &S::nameText)
        .Field("levelUpButton", &S::levelUpButton)
        .Field("levelUpButtonText", &S::levelUpButtonText)
        .Field("buttonSprites", &S::buttonSprites)
        .Field("statsInfoContainer", &S::statsInfoContainer)
        .Field("statsInfoPrefab", &S::statsInfoPrefab)
        .Field("requirementsScript", &S::requirementsScript)
        .Field("grayColor", &S::grayColor)
        .Field("nearWhiteColor", &S::nearWhiteColor);
}

// Both pointers are used during the call only and are not stored. A null stuffKit means there is
// no next level to buy; a null building means none is required.
void HeroInfoPopupHeroGroupScript::InitItems(const HeroView& heroView, const StuffKitView* stuffKit,
                                             const RequieredBuildingView* building, bool animate) {
    Ui::LoadSprite(heroComponent.Get(), heroView.url);
    const std::string level = std::to_string(heroView.level);
    // In an animated view only the front label gets the new level here. Going from 4 to 5, the
    // front reads 5 while the back keeps 4 until ShowNewStats copies the front text over.
    Ui::SetText(levelValueText.Get(), level);
    if (!animate) {
        Ui::SetText(levelValueBackText.Get(), level);
        // a view without a level-up (a refused one too) ends any wait for the animation
        blockLevelUp = false;
    }
    Ui::SetText(nameText.Get(), heroView.name);
    ShowStats(heroView.stats, animate);
    if (stuffKit != nullptr) {
        if (auto* requirements = requirementsScript.Get()) {
            requirements->InitItems(*stuffKit, building);
        }
    }
    heroId = heroView.heroId;
    // Must come after the block was cleared above, because the button's clickable state is derived
    // from blockLevelUp.
    SetUpButton(stuffKit, building);
    if (animate) {
        if (auto* animator = GetComponent<engine::Animator>()) {
            // The clip has to fire ShowNewStats and then EndLevelUpAnim; a block raised by LevelUp
            // holds until the second one.
            animator->SetTrigger(ANIM_KEY);
        } else {
            // no clip to end it: the block must not outlive this view
            ShowNewStats();
            EndLevelUpAnim();
        }
    }
}

void HeroInfoPopupHeroGroupScript::ShowStats(const std::vector<HeroStatView>& heroStats, bool animate) {
    std::set<int> keys;
    for (const auto& stat : heroStats) {
        keys.insert(HeroInfoStatItemScript::KeyOf(stat));
    }
    // With equal sizes, finding each row's key among the view's keys proves both sets equal. Rows
    // for attack and health against a view with attack and speed have the same count but fail on
    // health, so the rows are rebuilt. A row whose object is gone fails the test as well.
    bool sameKeys = keys.size() == stats.size();
    for (auto it = stats.begin(); sameKeys && it != stats.end(); ++it) {
        sameKeys = keys.contains(it->first) && it->second;
    }
    // other stats than the rows show (not only another number of them): no row may keep a stale stat
    if (heroStats.size() != stats.size() || !sameKeys) {
        RebuildStatRows(heroStats);
    }
    for (const auto& stat : heroStats) {
        const auto found = stats.find(HeroInfoStatItemScript::KeyOf(stat));
        if (found == stats.end() || !found->second) {
            continue;
        }
        if (animate) {
            found->second->InitAnimated(stat);
        } else {
            found->second->InitItems(stat);
        }
    }
}

void HeroInfoPopupHeroGroupScript::RebuildStatRows(const std::vector<HeroStatView>& heroStats) {
    // The map is emptied before the container, so it keeps no reference to a removed row. If the
    // container or template is missing, it stays empty and ShowStats skips each stat.
    stats.clear();
    auto* container = statsInfoContainer.Get();
    if (container == nullptr || !statsInfoPrefab) {
        engine::Log::Error("Hero tab without a stats container or a stat row template");
        return;
    }
    TransformUtils::ClearContainer(container);
    for (const auto& stat : heroStats) {
        const int key = HeroInfoStatItemScript::KeyOf(stat);
        // One key can own only one row, so the first of two stats with the same name creates it.
        // ShowStats then writes both stats to that row, in order.
        if (stats.contains(key)) {
            engine::Log::Warning("Hero tab: the stat " + stat.desc + " comes twice; shown once");
            continue;
        }
        auto* row = Ui::InstantiateRow<HeroInfoStatItemAnimatedScript>(statsInfoPrefab, container);
        if (row == nullptr) {
            continue;
        }
        row->id = key;
        stats.emplace(key, row);
    }
}

void HeroInfoPopupHeroGroupScript::SetUpButton(const StuffKitView* stuffKit,
                                               const RequieredBuildingView* building) {
    auto* button = levelUpButton.Get();
    auto* requirements = requirementsScript.Get();
    // Without a price there is nothing to press or to list, so the requirements and the button are
    // both hidden.
    if (stuffKit == nullptr) {
        Ui::SetActive(requirements, false);
        Ui::SetActive(button, false);
        return;
    }
    buildingRequiered = building != nullptr;
    // Each entry's max must reach its value: 120 against 100 passes, 80 against 100 does not. A
    // kit with no entries passes, and a required building fails the test whatever the stuff.
    const bool available =
        !buildingRequiered && std::all_of(stuffKit->stuffs.begin(), stuffKit->stuffs.end(),
                                          [](const StuffView& stuff) { return stuff.max >= stuff.value; });
    Ui::SetActive(requirements, true);
    Ui::SetActive(button, true);
    if (auto* label = levelUpButtonText.Get()) {
        label->SetText(LocalizationHelper::GetLocalizedText(available ? UPGRADE_KEY : LACK_KEY));
        label->SetColor(buildingRequiered ? grayColor : nearWhiteColor);
    }
    if (button == nullptr) {
        return;
    }
    const size_t sprite = available ? 1 : 0;
    if (sprite < buttonSprites.size() && buttonSprites[sprite]) {
        button->SetSprite(buttonSprites[sprite]);
    }
    // A shortage of stuff changes only the label and the sprite, and the button stays clickable.
    // Only a required building or a pending level-up disables it.
    button->SetInteractable(!blockLevelUp && !buildingRequiered);
    button->SetOnClick([this] { LevelUp(); });
}

void HeroInfoPopupHeroGroupScript::LevelUp() {
    // Checked here too, so the rule does not depend on the button's state alone.
    if (blockLevelUp) {
        return;
    }
    if (heroId < 0) {
        engine::Log::Warning("Hero tab: level-up without a hero");
        return;
    }
    HeroBuffer::UpgradeHeroLevel(heroId);
    blockLevelUp = true;
    if (auto* button = levelUpButton.Get()) {
        button->SetInteractable(false);
    }
}

void HeroInfoPopupHeroGroupScript::ShowNewStats() {
    if (auto* front = levelValueText.Get()) {
        Ui::SetText(levelValueBackText.Get(), front->text());
    }
    // The rows start together with the level change; each shows its new value when its own clip
    // says so.
    for (auto& [key, row] : stats) {
        if (row) {
            row->StartAnimation();
        }
    }
}

void HeroInfoPopupHeroGroupScript::EndLevelUpAnim() {
    blockLevelUp = false;
    if (auto* button = levelUpButton.Get()) {
        // The end of the clip lifts the block but not the building rule, which SetUpButton
        // recorded for this view.
        button->SetInteractable(!buildingRequiered);
    }
}

void HeroInfoPopupHeroGroupScript::OnAnimationEvent(std::string_view function) {
    if (function == "ShowNewStats") {
        ShowNewStats();
    } else if (function == "EndLevelUpAnim") {
        EndLevelUpAnim();
    }
}

void HeroInfoPopupHeroGroupScript::OnDisable() {
    // A tab hidden in mid-clip may not get the end event, so the block is dropped here. The next
    // InitItems then sets the button from a clear state.
    blockLevelUp = false;
}

}  // namespace Hero
