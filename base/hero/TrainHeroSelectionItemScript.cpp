/*
 * Fills one row of the academy's hero choice from its view and reports taps on it to the owner.
 * InitItems comes first: it keeps the view and the callback, writes the texts, asks for the
 * picture and binds the button. It sets no background, so the owner has to follow it with
 * SetSelected, and later reads the kept view to learn which hero the row stands for.
 */
#include "base/hero/TrainHeroSelectionItemScript.hpp"

#include "framework/tutorial/TutorialComponent.hpp"

#include "framework/widgets/Ui.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/text/LocalizationHelper.hpp"
#include "framework/text/Utils.hpp"

namespace Hero {

namespace {

// Adds the sign without scaling, so the view has to carry figures already in percent: 25 stands
// for a quarter, 0.25 for a quarter of one percent.
std::string Percent(float value) {
    return Ui::FloatText(value) + "%";
}

}  // namespace

void TrainHeroSelectionItemScript::DescribeFields(engine::FieldList<TrainHeroSelectionItemScript>& f) {
    using S = TrainHeroSelectionItemScript;
    f.Field("button", &S::button)
        .Field("levelText", &S::levelText)
        .Field("nameText", &S::nameText)
        .Field("critChanceText", &S::critChanceText)
        .Field("critPowerText", &S::critPowerText)
        .Field("skillLevelText", &S::skillLevelText)
        .Field("nextCritChanceText", &S::nextCritChanceText)
        .Field("nextCritPowerText", &S::nextCritPowerText)
        .Field("timerText", &S::timerText)
        .Field("levelRequierementText", &S::levelRequierementText)
        .Field("mainComponent", &S::mainComponent)
        .Field("bgImg", &S::bgImg)
        .Field("activeBg", &S::activeBg)
        .Field("defaultBg", &S::defaultBg);
}

void TrainHeroSelectionItemScript::InitItems(const TrainHeroSelectionItemView& view,
                                             std::function<void(TrainHeroSelectionItemScript*)> onClick) {
    currentView = view;
    onClickAction = std::move(onClick);
    Ui::SetText(levelText.Get(), std::to_string(view.heroView.level));
    Ui::SetText(nameText.Get(), view.heroView.name);
    // A required level of 0 or less means the hero can train now, so the timer shows and the level
    // text hides. With 12 it is the other way round.
    const bool trainable = view.requieredLevel <= 0;
    Ui::SetActive(timerText.Get(), trainable);
    Ui::SetActive(levelRequierementText.Get(), !trainable);
    if (trainable) {
        if (view.trainFullTime < 0) {
            engine::Log::Warning("Academy: hero " + std::to_string(view.heroView.heroId) +
                                 " has a negative training time");
        }
        // A negative time is logged above and shown as 0, so -30 gives the same text as 0.
        Ui::SetText(timerText.Get(), Utils::FormatDate(std::max<std::int64_t>(view.trainFullTime, 0)));
    } else {
        Ui::SetText(levelRequierementText.Get(),
                    LocalizationHelper::GetLocalizedText("GENERAL_REQUERED") + " " +
                        std::to_string(view.requieredLevel) + " " +
                        LocalizationHelper::GetLocalizedText("POPUP_HEROES_SELECTION_HERO_LEVEL") + "!");
    }
    const HeroInfoCritView& crit = view.critInfo;
    // Level 3 of 10 ends in 3/10. Nothing is put between the localized text and the number, so any
    // gap has to come from the text.
    Ui::SetText(skillLevelText.Get(), LocalizationHelper::GetLocalizedText("GENERAL_SKILL_LEVEL") +
                                          std::to_string(crit.currentLevel) + "/" +
                                          std::to_string(crit.maxLevel));
    Ui::SetText(critChanceText.Get(), Percent(crit.currentLevelChance));
    Ui::SetText(nextCritChanceText.Get(), Percent(crit.nextLevelChance));
    Ui::SetText(critPowerText.Get(), Percent(crit.currentLevelPower));
    Ui::SetText(nextCritPowerText.Get(), Percent(crit.nextLevelPower));
    if (auto* picture = mainComponent.Get(); picture != nullptr && !view.heroView.url.empty()) {
        // The callback holds a Ref instead of this, because the picture may arrive when the row is
        // already gone; the row and its button are then checked for null before the mark.
        const engine::Ref<TrainHeroSelectionItemScript> self(this);
        picture->SetUrl(view.heroView.url, [self] {
            auto* row = self.Get();
            auto* control = row != nullptr ? row->button.Get() : nullptr;
            if (control != nullptr && Tutorial::TutorialComponent::IsLiveChildAt(row->gameObject(), 0)) {
                Tutorial::TutorialComponent::Mark(control->gameObject(), Tutorial::TUTOR_TYPE::ACADEMY,
                                                  Tutorial::TUTORIAL_EVENT::ON_ACADEMY_HERO_SELECTED,
                                                  control->gameObject());
            }
        });
    }
    Ui::Bind(button.Get(), [this] {
        if (onClickAction) {
            onClickAction(this);
        }
    });
}

void TrainHeroSelectionItemScript::SetSelected(bool selected) {
    if (auto* image = bgImg.Get()) {
        const auto& sprite = selected ? activeBg : defaultBg;
        // Without a sprite for the new state the present background stays.
        if (sprite) {
            image->SetSprite(sprite);
        }
    }
}

}  // namespace Hero
