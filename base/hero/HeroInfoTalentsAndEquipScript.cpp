/*
 * Shows a hero's talents or equipment: the item list, the chosen item's detail, and its upgrade
 * and roll buttons. InitItems draws the hero and the list, then asks for one item's detail, which
 * arrives later as a GET_FEATURE_INFO message. ShowFeatureInfo stores it in
 * currentSelectedFeature, and a task waits for the hammer before drawing it. After a success or
 * fail the list itself is held back in deferredInstantItems, so the outcome is not given away
 * before the hammer lands. The button handlers act on currentSelectedFeature as it is when they
 * are clicked.
 */
#include "base/hero/HeroInfoTalentsAndEquipScript.hpp"

#include "base/hero/HeroBuffer.hpp"
#include "base/hero/HeroCommand.hpp"
#include "framework/widgets/Ui.hpp"
#include "framework/stuff/StuffHelper.hpp"
#include "core/bus/Messenger.hpp"
#include "core/state/DataScript.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/TextAnchor.hpp"
#include "framework/layout/TransformUtils.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/text/LocalizationHelper.hpp"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>

namespace Hero {

namespace {

// "#F8FBFFFF" and "#C6C6C6FF".
constexpr engine::Color ACTIVE_TEXT_COLOR{0xF8 / 255.0f, 0xFB / 255.0f, 1.0f, 1.0f};
constexpr engine::Color BLOCKED_TEXT_COLOR{0xC6 / 255.0f, 0xC6 / 255.0f, 0xC6 / 255.0f, 1.0f};

// Sets x and forces y to 0, so the label must be anchored to suit that; a null label is skipped.
void MoveTo(engine::ui::Label* label, float x) {
    if (label != nullptr) {
        if (auto* rect = label->GetComponent<engine::ui::RectTransform>()) {
            rect->SetAnchoredPosition({x, 0.0f});
        }
    }
}

}  // namespace

void HeroInfoTalentsAndEquipScript::DescribeFields(engine::FieldList<HeroInfoTalentsAndEquipScript>& f) {
    using S = HeroInfoTalentsAndEquipScript;
    f.Field("heroComponent", &S::heroComponent)
        .Field("heroNameText", &S::heroNameText)
        .Field("heroLevelText", &S::heroLevelText)
        .Field("selectionItemsContainer", &S::selectionItemsContainer)
        .Field("selectionItemPrefab", &S::selectionItemPrefab)
        .Field("selectedFeatureNameText", &S::selectedFeatureNameText)
        .Field("selectedFeatureScript", &S::selectedFeatureScript)
        .Field("featureInfoScripts", &S::featureInfoScripts)
        .Field("requiermentsHeaderText", &S::requiermentsHeaderText)
        .Field("requieredStuffComponent", &S::requieredStuffComponent)
        .Field("requieredStuffAmountText", &S::requieredStuffAmountText)
        .Field("requieredGroupDescText", &S::requieredGroupDescText)
        .Field("requirementsGO", &S::requirementsGO)
        .Field("buttonsRT", &S::buttonsRT)
        .Field("upgradeBtn", &S::upgradeBtn)
        .Field("upgradeBtnText", &S::upgradeBtnText)
        .Field("upgradeBtnComponent", &S::upgradeBtnComponent)
        .Field("buttonSprites", &S::buttonSprites)
        .Field("getPaidEquipBtn", &S::getPaidEquipBtn)
        .Field("getPaidEquipBtnText", &S::getPaidEquipBtnText)
        .Field("getPaidEquipBtnComponent", &S::getPaidEquipBtnComponent)
        .Field("paidEquipTimerText", &S::paidEquipTimerText)
        .Field("equipmentAnimator", &S::equipmentAnimator);
}

// Registered in Awake rather than on enable, so a detail can also arrive while the panel is
// hidden; ShowFeatureInfo handles that case. Whichever request asked for the detail, it enters
// there.
void HeroInfoTalentsAndEquipScript::Awake() {
    Messenger<std::shared_ptr<ExtendedHeroFeatureView>>::AddListener(
        HERO_COMMAND::GET_FEATURE_INFO,
        [this](const std::shared_ptr<ExtendedHeroFeatureView>& feature) { ShowFeatureInfo(feature); },
        gameObject());
}

// The name holds no item id, so the items shown on this panel share one timer.
std::string HeroInfoTalentsAndEquipScript::TimerName() const {
    return gameObject()->name() + " (" + TypeName() + ")";
}

void HeroInfoTalentsAndEquipScript::InitItems(const HeroView& hero,
                                              const std::vector<HeroFeaturesView>& features,
                                              std::function<void()>, HERO_ANIMATION animation) {
    Ui::LoadSprite(heroComponent.Get(), hero.url);
    Ui::SetText(heroNameText.Get(), hero.name);
    Ui::SetText(heroLevelText.Get(), std::to_string(hero.level));

    // The list is captured by value because the rebuild may run long after this call, when the
    // caller's vector may be gone.
    auto rebuild = [this, features] {
        TransformUtils::InstantiateItems<HeroFeaturesView>(selectionItemsContainer.Get(), selectionItemPrefab,
                                                           features, true);
    };
    if (animation == HERO_ANIMATION::FEATURE_SUCCESS || animation == HERO_ANIMATION::FEATURE_FAIL) {
        deferredInstantItems = std::move(rebuild);  // the old rows stay under the hammer
    } else {
        // Drops a rebuild still held from an earlier view, which would otherwise replace the new
        // list with old items later.
        deferredInstantItems = nullptr;
        rebuild();
    }
    AskDetail(features);
    PlayHammer(animation);
}

void HeroInfoTalentsAndEquipScript::AskDetail(const std::vector<HeroFeaturesView>& features) {
    if (features.empty()) {
        return;
    }
    // The enumerator's own name serves as the key, so whoever stores the action must use the same
    // text.
    const char* key = boost::describe::enum_to_string(HERO_COMMAND::GET_FEATURE_INFO, "");
    auto deferred = DataScript::GetAction(key, true);
    // The first item decides for the whole list, as a list holds one kind. A stored action is run
    // for equipment only and takes the place of a detail request.
    if (deferred && features.front().featureTypeId == HERO_FEAUTURE_TYPE::EQUIPMENT) {
        deferred();  // the item just chosen in the roll window
        return;
    }
    if (currentSelectedFeature) {
        // Matches by id but sends the record from the new list, so the request carries current
        // values. With item 3 selected before an upgrade, the new view asks for item 3 again
        // instead of jumping to the first.
        const auto same = std::find_if(features.begin(), features.end(), [this](const HeroFeaturesView& f) {
            return f.featureItemId == currentSelectedFeature->featureItemId;
        });
        if (same != features.end()) {
            HeroBuffer::GetFeatureInfo(*same);
        }
        return;
    }
    // With nothing selected yet, as after a change of tab, the first item is opened.
    HeroBuffer::GetFeatureInfo(features.front());
}

void HeroInfoTalentsAndEquipScript::PlayHammer(HERO_ANIMATION animation) {
    auto* hammer = equipmentAnimator.Get();
    if (hammer == nullptr) {
        return;
    }
    switch (animation) {
        case HERO_ANIMATION::NONE:
            hammer->StopAnim();
            break;
        case HERO_ANIMATION::FEATURE_SUCCESS:
            hammer->StartSuccessAnim();
            break;
        case HERO_ANIMATION::FEATURE_FAIL:
            hammer->StartFailAnim();
            break;
        // A level-up belongs to the hero tab and leaves the hammer as it is.
        default:
            break;
    }
}

void HeroInfoTalentsAndEquipScript::ShowFeatureInfo(const std::shared_ptr<ExtendedHeroFeatureView>& feature) {
    if (!feature) {
        engine::Log::Warning("Hero item detail without data");
        return;
    }
    // Stored before the hammer wait and even while hidden, so the button handlers and AskDetail
    // know the latest item right away.
    currentSelectedFeature = *feature;
    if (!gameObject()->activeInHierarchy()) {
        return;  // the hero tab is on show; the next talents or equipment view asks again
    }
    // The routine takes the pointer by value, so the coroutine keeps the detail alive through the
    // wait.
    StartTask(ShowFeatureInfoRoutine(feature));
}

engine::Task HeroInfoTalentsAndEquipScript::ShowFeatureInfoRoutine(
    std::shared_ptr<ExtendedHeroFeatureView> feature) {
    // With no result playing, the wait is over at once and the detail shows without delay.
    if (auto* hammer = equipmentAnimator.Get()) {
        co_await hammer->Wait();
    }
    // The held list goes first, so the rows and the detail change together. If the clip's event
    // has already rebuilt it, this does nothing.
    InvokeDeferredItems();
    ShowDetail(*feature);
}

void HeroInfoTalentsAndEquipScript::InvokeDeferredItems() {
    // The member is emptied before the call. The clip's event and the detail routine can both get
    // here, and only the first of them rebuilds.
    if (auto rebuild = std::exchange(deferredInstantItems, nullptr)) {
        rebuild();
    }
}

void HeroInfoTalentsAndEquipScript::OnAnimationEvent(std::string_view function) {
    if (function == "InvokeDeferredItems") {
        InvokeDeferredItems();
    }
}

void HeroInfoTalentsAndEquipScript::ShowDetail(const ExtendedHeroFeatureView& feature) {
    if (auto* large = selectedFeatureScript.Get()) {
        large->InitItems(feature);
    }
    Ui::SetText(selectedFeatureNameText.Get(), feature.name);
    ShowStats(feature.statsView);
    ShowRequirements(feature);
    // The second child of the row shows only below the highest level: at 4 of 5 it is visible, at
    // 5 of 5 hidden. The count check keeps the index valid for a shorter row.
    if (auto* buttons = buttonsRT.Get(); buttons != nullptr && buttons->gameObject()->childCount() > 1) {
        buttons->gameObject()->GetChild(1)->SetActive(feature.currentValue < feature.maxValue);
    }
    SetUpRollButton(feature);
}

void HeroInfoTalentsAndEquipScript::ShowStats(const std::vector<HeroStatView>& stats) {
    if (stats.size() > featureInfoScripts.size()) {
        engine::Log::Warning("Hero item has " + std::to_string(stats.size()) + " stats for " +
                             std::to_string(featureInfoScripts.size()) + " lines; the rest is not shown");
    }
    // lines without a stat of this item are hidden, so none shows another item's stat
    for (size_t i = 0; i < featureInfoScripts.size(); ++i) {
        auto* line = featureInfoScripts[i].Get();
        if (line == nullptr) {
            continue;
        }
        line->gameObject()->SetActive(i < stats.size());
        if (i < stats.size()) {
            line->InitItems(stats[i]);
        }
    }
}

void HeroInfoTalentsAndEquipScript::ShowRequirements(const ExtendedHeroFeatureView& feature) {
    // The requirements text switches two places: when empty, the header says price and the line
    // below gives the success chance; otherwise the header says requirements and that text
    // replaces the chance.
    Ui::SetText(requiermentsHeaderText.Get(),
                LocalizationHelper::GetLocalizedText(feature.requirements.empty() ? "GENERAL_PRICE"
                                                                                  : "GENERAL_REQUIEREMENTS"));
    // An item without a price hides the whole block, and the upgrade button is set up only when
    // there is a price.
    Ui::SetActive(requirementsGO.Get(), feature.requieredStuff.has_value());
    if (feature.requieredStuff) {
        const StuffView& price = *feature.requieredStuff;
        Ui::LoadSprite(requieredStuffComponent.Get(), price.url);
        Ui::SetText(requieredStuffAmountText.Get(),
                    StuffHelper::GetFormattedStuffAmount(
                        price, StuffHelper::STUFF_VIEW_TYPE::CURRENT_SLASH_VALUE, true, true, true));
        SetUpUpgradeButton(price, feature.requirements);
    }
    Ui::SetText(requieredGroupDescText.Get(),
                feature.requirements.empty()
                    ? LocalizationHelper::GetLocalizedText("GENERAL_SUCCESS_PERCENTS") +
                          Ui::FloatText(feature.successPercents) + "%"
                    : feature.requirements);
}

void HeroInfoTalentsAndEquipScript::SetUpUpgradeButton(const StuffView& price,
                                                       const std::string& requirements) {
    const bool affordable = price.max >= price.value;
    // Requirements block the button only once the price is covered. With max 30 against value 50
    // it stays open and offers to find the stuff; with 60 against 50 it offers the upgrade, and is
    // disabled if requirements remain.
    const bool open = requirements.empty() || !affordable;
    if (auto* label = upgradeBtnText.Get()) {
        label->SetColor(open ? ACTIVE_TEXT_COLOR : BLOCKED_TEXT_COLOR);
        label->SetText(LocalizationHelper::GetLocalizedText(affordable ? "GENERAL_ACTION_UPGRADE_LEVEL"
                                                                       : "GENERAL_FIND"));
    }
    if (auto* icon = upgradeBtnComponent.Get()) {
        icon->gameObject()->SetActive(!affordable);
        if (!affordable) {
            icon->SetUrl(price.url);  // a sprite that arrives shows its object: only load what is shown
        }
    }
    auto* button = upgradeBtn.Get();
    if (button == nullptr) {
        return;
    }
    button->SetInteractable(open);
    // Index 1 is the affordable look and 0 the other; a missing sprite leaves the current one in
    // place.
    const size_t sprite = affordable ? 1 : 0;
    if (sprite < buttonSprites.size() && buttonSprites[sprite]) {
        button->SetSprite(buttonSprites[sprite]);
    }
    // One handler serves both labels, so a press on the find label also goes through
    // UpgradeFeature. The button is then disabled against a second press until a new detail with a
    // price sets it up again.
    button->SetOnClick([this] {
        if (!currentSelectedFeature) {
            return;
        }
        HeroBuffer::UpgradeFeature(*currentSelectedFeature);
        if (auto* b = upgradeBtn.Get()) {
            b->SetInteractable(false);
        }
    });
}

void HeroInfoTalentsAndEquipScript::SetUpRollButton(const ExtendedHeroFeatureView& feature) {
    auto* roll = getPaidEquipBtn.Get();
    auto* row = buttonsRT.Get();
    // An item without exchange data cannot be rolled: its button is hidden and the row narrows,
    // keeping its height.
    const bool rollable = feature.exchangeView.has_value();
    Ui::SetActive(roll, rollable);
    if (row != nullptr) {
        row->SetSizeDelta({rollable ? WIDE_BUTTONS_WIDTH : NARROW_BUTTONS_WIDTH, row->sizeDelta().y});
    }
    if (!rollable) {
        return;
    }
    const HeroFeatureExchangeView& exchange = *feature.exchangeView;
    auto* icon = getPaidEquipBtnComponent.Get();
    engine::ui::Label* iconLabel = nullptr;
    // The label sits on the icon's first child, and an icon without children simply has none to
    // align.
    if (icon != nullptr && icon->gameObject()->childCount() > 0) {
        iconLabel = icon->gameObject()->GetChild(0)->GetComponent<engine::ui::Label>();
    }
    if (exchange.exchangePrice) {
        if (icon != nullptr) {
            // Undoes the transparency that a free roll leaves behind, since the same icon serves
            // each item in turn.
            icon->SetImageAlpha(1.0f);
            icon->SetUrl(exchange.exchangePrice->url);
        }
        Ui::SetText(getPaidEquipBtnText.Get(), std::to_string(exchange.exchangePrice->value));
        MoveTo(getPaidEquipBtnText.Get(), PRICED_ROLL_TEXT_X);
        if (iconLabel != nullptr) {
            iconLabel->SetAlignment(engine::ui::TextAnchor::MIDDLE_RIGHT);
        }
    } else {
        if (icon != nullptr) {
            // Only the image turns transparent. Deactivating the object would hide its child label
            // as well.
            icon->SetImageAlpha(0.0f);
        }
        Ui::SetText(getPaidEquipBtnText.Get(), "");
        MoveTo(getPaidEquipBtnText.Get(), FREE_ROLL_TEXT_X);
        if (iconLabel != nullptr) {
            iconLabel->SetAlignment(engine::ui::TextAnchor::MIDDLE_CENTER);
        }
    }
    if (roll != nullptr) {
        roll->SetOnClick([this] {
            if (currentSelectedFeature) {
                HeroBuffer::RollEquipEquip(*currentSelectedFeature);
            }
        });
    }
    auto* queue = QueueCoroutineManager::Instance;
    auto* timer = paidEquipTimerText.Get();
    // Zero or a negative time means the free roll is ready. The shared timer is stopped first, or
    // a countdown left from another item could write over the text set here.
    if (exchange.freeExchangeAfterTime <= 0) {
        if (queue != nullptr) {
            queue->ClearTimer(TimerName());
        }
        if (timer != nullptr) {
            timer->localizedText("GENERAL_AVAILABLE");
        }
        return;
    }
    // Removes the available text of an earlier item, so it cannot show while this roll is still
    // waiting, even when no queue manager exists to run the countdown.
    if (timer != nullptr) {
        timer->SetText("");
    }
    if (queue == nullptr) {
        engine::Log::Warning("No queue manager: the free roll shows no countdown");
        return;
    }
    // The timer can outlast this panel, so its callback holds a reference to test instead of a
    // bare this.
    const engine::Ref<HeroInfoTalentsAndEquipScript> self(this);
    // The time is in milliseconds: 90000 counts down a minute and a half. At the end the selected
    // item's detail is asked for again, and the answer redraws the roll button with fresh exchange
    // data.
    queue->RunTimer(TimerName(), exchange.freeExchangeAfterTime, timer, [self] {
        if (auto* tab = self.Get(); tab != nullptr && tab->currentSelectedFeature) {
            HeroBuffer::GetFeatureInfo(*tab->currentSelectedFeature);
        }
    });
}

}  // namespace Hero
