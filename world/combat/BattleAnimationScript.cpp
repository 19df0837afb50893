/*
 * Plays one battle from a finished record: nothing is decided here, the hits and the winner come
 * from the view. InitItems places the parts and starts the round animation, whose frame actions,
 * hooked up in Awake, call OffenceStrike, DefenceStrike and RoundEnd. After the last round, or at
 * once when there are no rounds to show, ResultSequence removes the loser and shows the banner,
 * and EndSequence destroys what is left. OnDestroy then reports the defender's id to the callback
 * given to InitItems. Three flags keep the result, the end and the report from happening twice.
 */
#include "world/combat/BattleAnimationScript.hpp"

#include "engine/templates/FieldList.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "framework/camera/MainCameraScript.hpp"
#include "framework/sprites/SpriteRendererAnimationComponent.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/text/Utils.hpp"
#include "world/combat/CombatMath.hpp"
#include "world/combat/ProvinceMap.hpp"

namespace ProvinceAnimation {

// The strings are the keys under which a template supplies these members, so renaming one breaks
// the templates that use it.
void BattleAnimationScript::DescribeFields(engine::FieldList<BattleAnimationScript>& f) {
    f.Field("mainBattleAnim", &BattleAnimationScript::mainBattleAnim)
        .Field("battleResultAnimComponent", &BattleAnimationScript::battleResultAnimComponent)
        .Field("defeatedArmyAnimComponent", &BattleAnimationScript::defeatedArmyAnimComponent)
        .Field("offenceHitContainer", &BattleAnimationScript::offenceHitContainer)
        .Field("defenceHitContainer", &BattleAnimationScript::defenceHitContainer)
        .Field("bonesContainer", &BattleAnimationScript::bonesContainer)
        .Field("canvas", &BattleAnimationScript::canvas)
        .Field("offenceHitAmountText", &BattleAnimationScript::offenceHitAmountText)
        .Field("defenceHitAmountText", &BattleAnimationScript::defenceHitAmountText)
        .Field("defaultHitColor", &BattleAnimationScript::defaultHitColor)
        .Field("critHitColor", &BattleAnimationScript::critHitColor)
        .Field("defaultFontAsset", &BattleAnimationScript::defaultFontAsset)
        .Field("critFontAsset", &BattleAnimationScript::critFontAsset)
        .Field("offenceSlider", &BattleAnimationScript::offenceSlider)
        .Field("defenceSlider", &BattleAnimationScript::defenceSlider)
        .Field("offenceSliderText", &BattleAnimationScript::offenceSliderText)
        .Field("defenceSliderText", &BattleAnimationScript::defenceSliderText)
        .Field("offenceHitFrameId", &BattleAnimationScript::offenceHitFrameId)
        .Field("defenceHitFrameId", &BattleAnimationScript::defenceHitFrameId)
        .Field("roundAnimSprites", &BattleAnimationScript::roundAnimSprites)
        .Field("winAnimSprites", &BattleAnimationScript::winAnimSprites)
        .Field("defeatAnimSprites", &BattleAnimationScript::defeatAnimSprites)
        .Field("deadArmyAnimationSprites", &BattleAnimationScript::deadArmyAnimationSprites);
}

// Needs the template fields to be filled in already, since the frame lists and sprites are read
// here. Old actions are cleared first so that no strike is registered twice.
void BattleAnimationScript::Awake() {
    auto* fight = mainBattleAnim.Get();
    if (fight == nullptr) {
        return;
    }
    fight->ClearAnimationActions();
    engine::Ref<BattleAnimationScript> self(this);
    for (int frame : offenceHitFrameId) {
        fight->AddAnimationAction(frame, [self] {
            if (auto* battle = self.Get()) {
                battle->OffenceStrike();
            }
        });
    }
    for (int frame : defenceHitFrameId) {
        fight->AddAnimationAction(frame, [self] {
            if (auto* battle = self.Get()) {
                battle->DefenceStrike();
            }
        });
    }
    if (!roundAnimSprites.empty()) {
        // A round is over on its last sprite: with 12 round sprites RoundEnd is tied to frame 11.
        // The empty check above keeps the index from becoming -1.
        fight->AddAnimationAction(static_cast<int>(roundAnimSprites.size()) - 1, [self] {
            if (auto* battle = self.Get()) {
                battle->RoundEnd();
            }
        });
    }
}

// Covers both the normal end and a scene torn down in mid-battle. A battle without a defender view
// reports -1 as the id.
void BattleAnimationScript::OnDestroy() {
    if (reported_) {
        return;
    }
    reported_ = true;
    if (onBattleDestroyed) {
        auto run = std::move(onBattleDestroyed);
        run(currentView.defenceView ? currentView.defenceView->id : -1, true);
    }
}

// A missing army yields (0, 0), so callers can place parts without checking for null themselves.
engine::Vec2 BattleAnimationScript::ArmyAt(engine::SceneObject* army) const {
    if (army == nullptr) {
        return {};
    }
    if (map != nullptr) {
        return map->ArmyPosition(army);
    }
    const auto p = army->transform().localPosition;
    return {p.x, p.y};
}

// Takes a point in map coordinates and turns it into an offset from the battle object. With the
// battle at (300, 200), a part meant for (350, 180) gets (50, -20). UI children take the offset as
// their anchored position, others as their local position.
void BattleAnimationScript::PlaceChild(engine::SceneObject* child, engine::Vec2 local) {
    if (child == nullptr) {
        return;
    }
    const engine::Vec2 here = ArmyAt(gameObject());
    const engine::Vec2 offset{local.x - here.x, local.y - here.y};
    if (auto* rect = engine::ui::RectTransform::Find(child)) {
        rect->SetAnchoredPosition(offset);
    } else {
        child->transform().localPosition = {offset.x, offset.y, 0.0f};
    }
}

// The map pointer must be set before this call, because PlaceParts asks it for the army positions.
// Counters and health are reset, but the once-only flags are not, so an instance plays its result
// a single time.
void BattleAnimationScript::InitItems(const BattleAnimationView& view, engine::SceneObject* offence,
                                      engine::SceneObject* defence,
                                      std::function<void(std::int64_t, bool)> onDestroyed) {
    if (auto* ui = canvas.Get()) {
        if (MainCameraScript::Instance != nullptr) {
            ui->SetWorldCamera(MainCameraScript::Instance->GetMainCamera());
        }
        ui->SetSortingLayerName(std::string(layer));
    }
    onBattleDestroyed = std::move(onDestroyed);
    currentView = view;
    // Stored as Refs because the armies are separate objects that can disappear while the battle
    // is still playing.
    offenceScript = engine::Ref<engine::SceneObject>(offence);
    defenceScript = engine::Ref<engine::SceneObject>(defence);
    round = 0;
    offenceHitId = 0;
    defenceHitId = 0;
    offenceHP = 1.0f;
    defenceHP = 1.0f;
    // The number of rounds equals the number of hits the defender takes; the attacker's list may
    // have another length, which DefenceStrike copes with through its own bounds check.
    lastRound = static_cast<int>(view.defenceArmyHits.size());
    PlaceParts();
    ShowBar(offenceSlider.Get(), offenceSliderText.Get(), 1.0f);
    ShowBar(defenceSlider.Get(), defenceSliderText.Get(), 1.0f);
    // Health bars make sense only when rounds are played, so a fast battle hides them and skips to
    // the result even if it has hits.
    const bool bars = !view.fast && lastRound > 0;
    for (auto* bar : {offenceSlider.Get(), defenceSlider.Get()}) {
        if (bar != nullptr) {
            bar->gameObject()->SetActive(bars);
        }
    }
    // a battle without rounds has nothing to play: its result shows at once
    if (!bars) {
        StartResult();
    } else if (auto* fight = mainBattleAnim.Get()) {
        fight->SetSprites(roundAnimSprites);
    }
}

// Reads currentView and both army Refs, so it runs after they are stored. The banner goes above
// the attacker whoever wins, while the death animation and bones follow the loser. If the defender
// at (100, 50) loses, the death animation lands at (100, 250) and the bones at (100, 0), before
// PlaceChild makes them relative.
void BattleAnimationScript::PlaceParts() {
    const engine::Vec2 attacker = ArmyAt(offenceScript.Get());
    const engine::Vec2 defender = ArmyAt(defenceScript.Get());
    const engine::Vec2 loser = currentView.isOffenceWin ? defender : attacker;
    if (auto* result = battleResultAnimComponent.Get()) {
        PlaceChild(result->gameObject(), {attacker.x, attacker.y + RESULT_ABOVE});
    }
    if (auto* death = defeatedArmyAnimComponent.Get()) {
        PlaceChild(death->gameObject(), {loser.x, loser.y + RESULT_ABOVE});
    }
    PlaceChild(offenceHitContainer.Get(), attacker);
    PlaceChild(defenceHitContainer.Get(), defender);
    PlaceChild(bonesContainer.Get(), {loser.x, loser.y + BONES_BELOW});
}

void BattleAnimationScript::ShowBar(engine::ui::Slider* bar, AbstractText* text, float hp) {
    if (bar != nullptr) {
        bar->SetValue(hp, engine::ui::Notify::No);
    }
    if (text != nullptr) {
        // The cast cuts off the fraction, so a health of 0.756 reads 75%, and an army with less
        // than one percent left reads 0%.
        const int percent = static_cast<int>(hp * 100.0f);
        text->SetText(Utils::ShortenLargeNumber(percent, Utils::SHORTEN_NUMBER_FORMAT::INT) + "%");
    }
}

void BattleAnimationScript::ShowHit(engine::ui::Label* label, const ArmyHitView& hit) {
    if (label == nullptr) {
        return;
    }
    label->SetText(std::to_string(hit.amount));
    label->SetColor(hit.isCrit ? critHitColor : defaultHitColor);
    label->SetFont(hit.isCrit ? critFontAsset : defaultFontAsset);
    // Text, colour and font are set before the task starts, because RisingNumber keeps the label's
    // colour and changes just its alpha.
    StartTask(RisingNumber(engine::Ref<engine::ui::Label>(label)));
}

// The attacker's blow uses the defender's list, which holds the hits the defender takes. A hit of
// 30 against a full army of 120 is a share of 0.25, so the bar drops from 100% to 75%. Once the
// list is used up, further calls from the looping frames change nothing.
void BattleAnimationScript::OffenceStrike() {
    if (offenceHitId < 0 || offenceHitId >= static_cast<int>(currentView.defenceArmyHits.size())) {
        return;
    }
    const auto& hit = currentView.defenceArmyHits[static_cast<size_t>(offenceHitId)];
    defenceHP = CombatMath::Clamp01(defenceHP - CombatMath::Share(hit.amount, currentView.fullDefenceArmyAmount));
    ShowHit(defenceHitAmountText.Get(), hit);
    ++offenceHitId;
    ShowBar(defenceSlider.Get(), defenceSliderText.Get(), defenceHP);
}

// Mirror of OffenceStrike: it reads the hits the attacker takes, with an index of its own, and
// lowers the attacker's bar.
void BattleAnimationScript::DefenceStrike() {
    if (defenceHitId < 0 || defenceHitId >= static_cast<int>(currentView.offenceArmyHits.size())) {
        return;
    }
    const auto& hit = currentView.offenceArmyHits[static_cast<size_t>(defenceHitId)];
    offenceHP = CombatMath::Clamp01(offenceHP - CombatMath::Share(hit.amount, currentView.fullOffenceArmyAmount));
    ShowHit(offenceHitAmountText.Get(), hit);
    ++defenceHitId;
    ShowBar(offenceSlider.Get(), offenceSliderText.Get(), offenceHP);
}

// With three rounds the first two calls just count and the third ends the fight. The flag check
// ignores later calls, should the animation reach its last frame again.
void BattleAnimationScript::RoundEnd() {
    ++round;
    if (round < lastRound || resultStarted_) {
        return;
    }
    for (auto* army : {offenceScript.Get(), defenceScript.Get()}) {
        if (army != nullptr && map != nullptr) {
            map->StopArmyLayers(army, -1);
        }
    }
    // The fight is left standing on the first round sprite while the result plays over it.
    if (auto* fight = mainBattleAnim.Get()) {
        fight->StopAnimationAtSprite(-1);
        if (!roundAnimSprites.empty()) {
            fight->SetSingleSprite(roundAnimSprites.front());
        }
    }
    StartResult();
}

// Reached from InitItems when no rounds are shown and from RoundEnd otherwise; the flag lets the
// sequence start once.
void BattleAnimationScript::StartResult() {
    if (resultStarted_) {
        return;
    }
    resultStarted_ = true;
    StartTask(ResultSequence());
}

// Moves by a fixed step per frame, so its duration depends on the frame rate: 200 / 5 makes 40
// frames. The label is held by Ref, as it may be destroyed between two frames.
engine::Task BattleAnimationScript::RisingNumber(engine::Ref<engine::ui::Label> label) {
    float height = 0.0f;
    const auto show = [&label](float y, float alpha) {
        if (auto* text = label.Get()) {
            text->gameObject()->transform().localPosition = {0.0f, y, 0.0f};
            auto color = text->color();
            color.a = alpha;
            text->SetColor(color);
        }
    };
    show(0.0f, 0.0f);
    while (height < HIT_TOP) {
        co_await engine::NextFrame{};
        if (label.Get() == nullptr) {
            co_return;
        }
        height += HIT_RISE_PER_FRAME;
        // Fades in over the first 30 units and out over the last 30: alpha is 0.5 at height 15, 1
        // in the middle, 0.5 again at 185 and 0 at 200.
        float alpha = 1.0f;
        if (height < HIT_FADE) {
            alpha = height / HIT_FADE;
        } else if (height > HIT_TOP - HIT_FADE) {
            alpha = (HIT_TOP - height) / HIT_FADE;
        }
        show(height, CombatMath::Clamp01(alpha));
    }
    // Leaves the label invisible at its starting point, ready for the next hit.
    show(0.0f, 0.0f);
}

// Half a second after the fight the loser vanishes and its bones and death animation appear; one
// second later the banner follows. Each part is optional, and a missing one must not keep the
// sequence from reaching EndSequence.
engine::Task BattleAnimationScript::ResultSequence() {
    co_await engine::WaitSeconds{0.5};
    auto* loser = currentView.isOffenceWin ? defenceScript.Get() : offenceScript.Get();
    if (loser != nullptr) {
        if (map != nullptr) {
            map->StopArmyLayers(loser, -1);
        }
        engine::Object::Destroy(loser);
    }
    if (auto* bones = bonesContainer.Get()) {
        bones->SetActive(true);
    }
    if (auto* death = defeatedArmyAnimComponent.Get()) {
        if (deadArmyAnimationSprites.empty()) {
            engine::Object::Destroy(death->gameObject());
        } else {
            engine::Ref<engine::SceneObject> deathObject(death->gameObject());
            // The death animation removes its own object on its last sprite. The action and the
            // stop index are set before SetSprites, so they are in place when the new frames
            // begin.
            death->AddAnimationAction(static_cast<int>(deadArmyAnimationSprites.size()) - 1, [deathObject] {
                if (auto* o = deathObject.Get()) {
                    engine::Object::Destroy(o);
                }
            });
            death->stopAtSprite = static_cast<int>(deadArmyAnimationSprites.size()) - 1;
            death->gameObject()->SetActive(true);
            death->SetSprites(deadArmyAnimationSprites);
        }
    }
    co_await engine::WaitSeconds{1.0};
    const Sprites& banner = currentView.isOffenceWin ? winAnimSprites : defeatAnimSprites;
    auto* result = battleResultAnimComponent.Get();
    // Without a banner there is no frame action to wait for, so the end is started directly.
    if (result == nullptr || banner.empty()) {
        StartTask(EndSequence());
        co_return;
    }
    engine::Ref<BattleAnimationScript> self(this);
    const int lastFrame = static_cast<int>(banner.size()) - 1;
    // The end is tied to the banner's last frame, for example frame 7 of 8 sprites. The callback
    // may fire more than once, hence the check of endStarted_.
    result->AddAnimationAction(lastFrame, [self] {
        if (auto* battle = self.Get()) {
            if (!battle->endStarted_) {
                battle->StartTask(battle->EndSequence());
            }
        }
    });
    result->stopAtSprite = lastFrame;
    result->gameObject()->SetActive(true);
    result->SetSprites(banner);
    if (banner.size() == 1) {
        // a one-frame banner has no later frame to start the end from
        StartTask(EndSequence());
    }
}

engine::Task BattleAnimationScript::EndSequence() {
    if (endStarted_) {
        co_return;
    }
    // Set before the wait, so a second start during these three seconds returns at once.
    endStarted_ = true;
    co_await engine::WaitSeconds{3.0};
    // The loser is normally gone by now and its Ref gives null, which leaves the winner to remove.
    // Destroying the own object comes last and triggers the report in OnDestroy.
    for (auto* army : {offenceScript.Get(), defenceScript.Get()}) {
        if (army != nullptr) {
            engine::Object::Destroy(army);
        }
    }
    engine::Object::Destroy(gameObject());
}

}  // namespace ProvinceAnimation
