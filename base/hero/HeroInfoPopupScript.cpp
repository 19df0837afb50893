/*
 * Shows one hero view as a window with three tabs and two info bubbles. InitItems stores the view
 * in currentView, lets the asked tab draw itself from it, then binds the buttons and fills the
 * critical-hit bubble. The tab handlers read currentView when they run, so one registration serves
 * each later view. A handler that lacks its data resets currentView and closes the window, which
 * InitItems checks before going on. The handlers also write the open tab and the spent animation
 * back into the view, so showing it again reopens the same tab without replaying.
 */
#include "base/hero/HeroInfoPopupScript.hpp"

#include "base/hero/HeroBuffer.hpp"
#include "framework/widgets/Ui.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/popups/PopupManager.hpp"
#include "framework/text/LocalizationHelper.hpp"

#include <map>

namespace Hero {

namespace {

std::string CritLine(float chance, float power) {
    return LocalizationHelper::GetLocalizedText("GENERAL_CRITICAL_CHANCE") + ": " + Ui::FloatText(chance) +
           "%\n" + LocalizationHelper::GetLocalizedText("GENERAL_CRITICAL_POWER") + ": " +
           Ui::FloatText(power) + "%";
}

void Toggle(engine::SceneObject* object) {
    if (object != nullptr) {
        object->SetActive(!object->activeSelf());
    }
}

}  // namespace

void HeroInfoPopupScript::DescribeFields(engine::FieldList<HeroInfoPopupScript>& f) {
    using S = HeroInfoPopupScript;
    f.Field("backBtn", &S::backBtn)
        .Field("closeBtn", &S::closeBtn)
        .Field("parentBtn", &S::parentBtn)
        .Field("infoButton", &S::infoButton)
        .Field("critInfoButton", &S::critInfoButton)
        .Field("tabScript", &S::tabScript)
        .Field("heroGroup", &S::heroGroup)
        .Field("talentsAndEquipGroup", &S::talentsAndEquipGroup)
        .Field("infoBubbleGO", &S::infoBubbleGO)
        .Field("critInfoBubbleGO", &S::critInfoBubbleGO)
        .Field("critBubbleLevelHeaderText", &S::critBubbleLevelHeaderText)
        .Field("critBubbleCurrentLevelinfo", &S::critBubbleCurrentLevelinfo)
        .Field("critBubbleNextLevelinfo", &S::critBubbleNextLevelinfo)
        .Field("heroGroupScript", &S::heroGroupScript)
        .Field("talentsAndEquipScript", &S::talentsAndEquipScript);
}

// The accepted range is 0 to 2. A view asking for 3 is logged and opens tab 0, and ShowHeroTab
// then corrects its openTabId.
std::int32_t HeroInfoPopupScript::TabOf(const HeroInfoPopupView& view) const {
    if (view.openTabId < HERO_TAB || view.openTabId > EQUIPMENT_TAB) {
        engine::Log::Warning("Hero info: unknown tab " + std::to_string(view.openTabId) +
                             "; the hero tab shows");
        return HERO_TAB;
    }
    return view.openTabId;
}

void HeroInfoPopupScript::InitItems(const std::shared_ptr<HeroInfoPopupView>& view) {
    // Set before any tab is selected, since the tab handlers draw from currentView. The view must
    // not be null: it is dereferenced on the next line.
    currentView = view;
    const std::int32_t tab = TabOf(*view);
    auto* tabs = tabScript.Get();
    // The click actions are registered with the first view only; a later view just selects its
    // button.
    if (!inited) {
        inited = true;
        if (tabs != nullptr) {
            tabs->SetOnTabClickedActions({{HERO_TAB, [this] { ShowHeroTab(); }},
                                          {TALENTS_TAB, [this] { ShowFeaturesTab(TALENTS_TAB); }},
                                          {EQUIPMENT_TAB, [this] { ShowFeaturesTab(EQUIPMENT_TAB); }}},
                                         tab, true);
        }
    } else if (tabs != nullptr) {
        tabs->SetButtonActive(tab, true);
    }
    if (tabs == nullptr) {
        // without a tab row the asked tab still shows
        tab == HERO_TAB ? ShowHeroTab() : ShowFeaturesTab(tab);
    }
    if (!currentView) {
        return;  // a tab without its data has closed the window
    }
    BindButtons();
    if (view->critInfo) {
        ShowCritInfo(*view->critInfo);
    }
    // The flag is off on a fresh view and set below, so only a second showing of the same view
    // sends a request. The answer is a new view with the flag off again, which keeps this from
    // looping. openTabId names the tab now on show, so the answer opens there too.
    if (view->oldView && view->heroView) {
        // shown again after a higher popup covered it: the data may be stale
        HeroBuffer::GetSingleHero(view->heroView->heroId, view->openTabId);
    }
    view->oldView = true;
}

void HeroInfoPopupScript::BindButtons() {
    // The two bubbles exclude each other: pressing one button toggles its own bubble and hides the
    // other one.
    Ui::Bind(infoButton.Get(), [this] {
        Ui::SetActive(critInfoBubbleGO.Get(), false);
        Toggle(infoBubbleGO.Get());
    });
    Ui::Bind(critInfoButton.Get(), [this] {
        Toggle(critInfoBubbleGO.Get());
        Ui::SetActive(infoBubbleGO.Get(), false);
    });
    // Back asks for the heroes list before closing this window, while the close and parent buttons
    // below drop all popups.
    Ui::Bind(backBtn.Get(), [this] {
        HeroBuffer::GetHeroesList(HEROES_LIST_ACTION_TYPE::HERO_INFO);
        ClosePopup();
    });
    for (auto* button : {closeBtn.Get(), parentBtn.Get()}) {
        Ui::Bind(button, [] {
            if (PopupManager::Instance != nullptr) {
                PopupManager::Instance->CloseAllPopups();
            }
        });
    }
}

// Each press removes one layer: an open bubble first, and the window only when neither bubble is
// open.
void HeroInfoPopupScript::OnBackButton() {
    auto* crit = critInfoBubbleGO.Get();
    auto* info = infoBubbleGO.Get();
    if (crit != nullptr && crit->activeSelf()) {
        crit->SetActive(false);
    } else if (info != nullptr && info->activeSelf()) {
        info->SetActive(false);
    } else {
        ClosePopup();
    }
}

void HeroInfoPopupScript::ShowCritInfo(const HeroInfoCritView& crit) {
    Ui::SetText(critBubbleLevelHeaderText.Get(), LocalizationHelper::GetLocalizedText("GENERAL_LEVEL") + " " +
                                                     std::to_string(crit.currentLevel) + "/" +
                                                     std::to_string(crit.maxLevel));
    Ui::SetText(critBubbleCurrentLevelinfo.Get(), CritLine(crit.currentLevelChance, crit.currentLevelPower));
    // At the last level, such as 10/10, there is no next level to describe and the label is left
    // alone; at 9/10 it is filled.
    if (crit.currentLevel < crit.maxLevel) {
        Ui::SetText(critBubbleNextLevelinfo.Get(), CritLine(crit.nextLevelChance, crit.nextLevelPower));
    }
}

void HeroInfoPopupScript::ShowHeroTab() {
    if (!currentView) {
        return;
    }
    HeroInfoPopupView& view = *currentView;
    if (!view.heroView) {
        engine::Log::Error("Null data");
        // Dropping the view first turns later tab clicks into no-ops and tells InitItems to stop.
        currentView.reset();
        ClosePopup();
        return;
    }
    // Only the level-up is taken here. A hammer animation stays in the view for the features tab,
    // and clearing the level-up before drawing keeps a return to this tab from playing it twice.
    const bool levelUp = view.animation == HERO_ANIMATION::LEVEL_UP;
    if (levelUp) {
        view.animation = HERO_ANIMATION::NONE;
    }
    Ui::SetActive(heroGroup.Get(), true);
    // Hiding a group also disables its components. When ShowFeaturesTab hides the hero group, for
    // instance, a pending level-up block is released.
    Ui::SetActive(talentsAndEquipGroup.Get(), false);
    if (auto* group = heroGroupScript.Get()) {
        // The optional parts go in as pointers into the view, null when absent; currentView keeps
        // them alive during the call.
        group->InitItems(*view.heroView, view.levelUpRequierments ? &*view.levelUpRequierments : nullptr,
                         view.buildingRequierment ? &*view.buildingRequierment : nullptr, levelUp);
    }
    shownTab_ = HERO_TAB;
    view.openTabId = HERO_TAB;
}

void HeroInfoPopupScript::ShowFeaturesTab(std::int32_t tab) {
    if (!currentView) {
        return;
    }
    HeroInfoPopupView& view = *currentView;
    const auto& features = tab == TALENTS_TAB ? view.talentsView : view.equipView;
    // A features tab needs both the hero and at least one item; an empty list closes the window
    // just as a missing hero does.
    if (!view.heroView || features.empty()) {
        engine::Log::Error("Null data");
        currentView.reset();
        ClosePopup();
        return;
    }
    // Any animation is consumed here, a level-up included, although the panel's hammer reacts only
    // to success and fail.
    const HERO_ANIMATION animation = view.animation;
    view.animation = HERO_ANIMATION::NONE;
    // The group is activated before its panel is filled. Enabling the hammer controller stops its
    // clip and clears its wait, so activating afterwards could cancel a hammer that had just
    // started.
    Ui::SetActive(talentsAndEquipGroup.Get(), true);
    Ui::SetActive(heroGroup.Get(), false);
    if (auto* panel = talentsAndEquipScript.Get()) {
        // A fresh view of the same tab keeps the selection, so the item just upgraded stays
        // selected. Going from talents to the hero tab and back clears it, because shownTab_ was 0
        // in between; its initial -1 matches no tab.
        if (shownTab_ != tab) {
            panel->currentSelectedFeature.reset();  // another tab's item is no item of this one
        }
        panel->InitItems(
            *view.heroView, features, [this] { ClosePopup(); }, animation);
    }
    shownTab_ = tab;
    view.openTabId = tab;
}

}  // namespace Hero
