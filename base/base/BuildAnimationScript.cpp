/*
 * Runs a construction site from its countdown to its removal. InitItems stores the views and
 * leaves the countdown to the progress bar, or to CountDown when there is no bar; both routes end
 * in Finish. Finish calls the owner's callback and starts Completion, which in turn starts
 * Picture. These two tasks run side by side and meet through the show flag: lowering it lets the
 * old picture fade out, raising it lets the new one fade in. Completion destroys the site at the
 * end.
 */
#include "base/base/BuildAnimationScript.hpp"

#include "base/base/BaseScript.hpp"
#include "base/base/BuildingBuffer.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/sound/AudioScript.hpp"

#include <algorithm>
#include <cmath>

namespace Base {

namespace {

// A remaining time of 100 counts as finished, 101 as running. The progress bar's file holds the
// same limit; if the two differed, the site could show its hammer while the bar already reports
// the end.
constexpr std::int64_t FINISHED_BELOW_MS = 100;

void Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip && AudioScript::Instance != nullptr) {
        AudioScript::Instance->Play(clip);
    }
}

void SetActive(engine::Ref<engine::SceneObject>& object, bool active) {
    if (auto* o = object.Get()) {
        o->SetActive(active);
    }
}

}  // namespace

void BuildAnimationScript::DescribeFields(engine::FieldList<BuildAnimationScript>& f) {
    f.Field("anim", &BuildAnimationScript::anim);
    f.Field("progress", &BuildAnimationScript::progress);
    f.Field("canvasElement", &BuildAnimationScript::canvasElement);
    f.Field("particle", &BuildAnimationScript::particle);
    f.Field("sparksParticle", &BuildAnimationScript::sparksParticle);
    f.Field("onCompleteLifetime", &BuildAnimationScript::onCompleteLifetime);
    f.Field("emitCount", &BuildAnimationScript::emitCount);
    f.Field("endBuildStartSpeed", &BuildAnimationScript::endBuildStartSpeed);
    f.Field("speedTimeAndDelta", &BuildAnimationScript::speedTimeAndDelta);
    f.Field("randomDirectionAmount", &BuildAnimationScript::randomDirectionAmount);
    f.Field("sparksImage", &BuildAnimationScript::sparksImage);
    f.Field("hammerImage", &BuildAnimationScript::hammerImage);
    f.Field("endEmitCount", &BuildAnimationScript::endEmitCount);
    f.Field("timeBetweenEmissions", &BuildAnimationScript::timeBetweenEmissions);
    f.Field("waitBeforeChangeSprite", &BuildAnimationScript::waitBeforeChangeSprite);
    f.Field("beginBuildAudio", &BuildAnimationScript::beginBuildAudio);
    f.Field("endBuildAudio", &BuildAnimationScript::endBuildAudio);
}

void BuildAnimationScript::Awake() {
    if (auto* sparks = sparksParticle.Get()) {
        sparks->emission().SetEnabled(false);
    }
    // The cell's picture has to be found now, while the site still hangs under the cell.
    // MoveToAnimatedLayer changes the parent, after which this lookup would search the layer
    // instead.
    if (auto* parent = gameObject()->parent()) {
        spriteComponent = parent->GetComponent<ComponentSpriteScript>();
    }
}

void BuildAnimationScript::OnEnable() {
    MoveToAnimatedLayer();
}

void BuildAnimationScript::MoveToAnimatedLayer() {
    auto* controller = BaseScript::instance;
    auto* layer = controller != nullptr ? controller->animatedTransform.Get() : nullptr;
    // Returning when the layer is already the parent lets OnEnable run repeatedly without moving
    // the site again.
    if (layer == nullptr || gameObject()->parent() == layer) {
        return;
    }
    // same place and size on screen, under the layer that draws above the cells
    auto* rect = engine::ui::RectTransform::Find(gameObject());
    if (rect == nullptr) {
        const engine::Vec3 world = gameObject()->transform().position();
        gameObject()->SetParent(layer);
        gameObject()->transform().SetPosition(world);
        return;
    }
    // Corners and size are read before the parent changes, because both can depend on it. Corners
    // 0 and 2 lie opposite each other, so their mean is the centre: x values of 100 and 300 give
    // 200.
    const auto corners = rect->GetWorldCorners();
    const engine::Vec2 size = rect->size();
    const engine::Vec3 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0.0f};
    gameObject()->SetParent(layer);
    // With both anchors on one point, the size delta is the size itself, so the measured size can
    // be set directly below.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    // For a layer 1000 wide with pivot x 0, a local x of 700 becomes 700 - 0.5 * 1000 = 200, that
    // is 200 right of the centre. With a pivot of 0.5 the correction is zero.
    const engine::Vec3 local = layer->transform().InverseTransformPoint(centre);
    const engine::Vec2 layerSize = engine::ui::RectTransform::Of(layer)->size();
    const engine::Vec2 layerPivot = engine::ui::RectTransform::Of(layer)->pivot();
    // the anchored position is measured from the layer's centre; its local space from its pivot
    rect->SetAnchoredPosition(
        {local.x - (0.5f - layerPivot.x) * layerSize.x, local.y - (0.5f - layerPivot.y) * layerSize.y});
}

void BuildAnimationScript::InitItems(const BuildingStateView& stateView,
                                     const std::optional<BuildAnimationView>& view,
                                     std::function<void()> waitUpdateAction) {
    stateView_ = stateView;
    // Without a view the defaults apply: no next picture and no wall offset. The copy is kept
    // because Finish needs it long after this call.
    view_ = view.value_or(BuildAnimationView{});
    waitUpdateAction_ = std::move(waitUpdateAction);
    Play(beginBuildAudio);
    const bool running = stateView.timeLeft > FINISHED_BELOW_MS;
    SetActive(hammerImage, running);
    SetActive(sparksImage, running);
    if (auto* bar = progress.Get()) {
        bar->gameObject()->SetActive(running);
    }
    if (view_.isWallAnimation) {
        if (auto* element = canvasElement.Get()) {
            engine::ui::RectTransform::Of(element)->SetAnchoredPosition({0.0f, WALL_OFFSET_Y});
        }
        if (auto* dust = particle.Get()) {
            engine::ui::RectTransform::Of(dust->gameObject())->SetAnchoredPosition({0.0f, WALL_OFFSET_Y});
        }
    }
    const std::int32_t cellId = stateView.cellId;
    // The countdown may outlive the site, so the callback holds a Ref and does nothing once the
    // site is gone.
    engine::Ref<engine::Component> self(this);
    auto finish = [self] {
        if (auto* site = static_cast<BuildAnimationScript*>(self.Get())) {
            site->Finish();
        }
    };
    // The bar calls finish itself, at once if the time is already up. The other two branches do
    // the same job for a site without a bar.
    if (auto* bar = progress.Get()) {
        bar->InitItems(stateView, view_, finish,
                       [cellId] { BuildingBuffer::GetBuildingUpgradeInfo(cellId); });
    } else if (running) {
        // A countdown left from an earlier InitItems would otherwise call Finish a second time.
        countDownTask_.Stop();
        ownDeadline_ = engine::Time::time() + double(stateView.timeLeft) / 1000.0;
        countDownTask_ = StartTask(CountDown(double(stateView.timeLeft) / 1000.0));
    } else {
        Finish();
    }
}

engine::Task BuildAnimationScript::CountDown(double seconds) {
    co_await engine::WaitSeconds{seconds};
    // A negative deadline means that no countdown is running, which GetTimeLeft reports as 0.
    ownDeadline_ = -1.0;
    Finish();
}

std::int64_t BuildAnimationScript::GetTimeLeft() const {
    if (const auto* bar = progress.Get()) {
        return bar->timeLeft;
    }
    if (ownDeadline_ < 0.0) {
        return 0;
    }
    // A deadline of 12.5 at time 10.0 gives 2500. The lower bound covers the moment between the
    // deadline passing and CountDown resuming.
    return std::max<std::int64_t>(0, std::int64_t((ownDeadline_ - engine::Time::time()) * 1000.0));
}

void BuildAnimationScript::EmitSparks() {
    if (auto* sparks = sparksParticle.Get()) {
        sparks->Emit(SPARKS_COUNT);
    }
}

void BuildAnimationScript::OnAnimationEvent(std::string_view function) {
    if (function == "EmitSparks") {
        EmitSparks();
    }
}

void BuildAnimationScript::Finish() {
    // Zeroed before the callback runs, so a callback that asks GetTimeLeft already sees the
    // countdown as over.
    if (auto* bar = progress.Get()) {
        bar->timeLeft = 0;
    }
    if (waitUpdateAction_) {
        waitUpdateAction_();
    }
    // Finish can run again after a new view. Two sets of tasks would fight over the picture's
    // alpha, and the older Completion would destroy the site early.
    completionTask_.Stop();
    pictureTask_.Stop();
    completionTask_ = StartTask(Completion(view_.nextUrl, stateView_.cellId));
    BuildingBuffer::IsBuildersAvailable(stateView_.cellId, view_.buildingId);
}

engine::Task BuildAnimationScript::Completion(std::string nextUrl, std::int32_t cellId) {
    pictureTask_ = StartTask(Picture(nextUrl));
    // Picture waits while show is true, so this is its signal to fade the old picture out.
    show = false;
    co_await engine::NextFrame{};
    if (auto* bar = progress.Get()) {
        bar->gameObject()->SetActive(false);
    }
    SetActive(hammerImage, false);
    SetActive(sparksImage, false);
    if (auto* animator = anim.Get()) {
        animator->SetTrigger("Stop");
    }
    if (auto* dust = particle.Get()) {
        auto& main = dust->main();
        main.SetMaxParticles(1000);
        main.SetStartSize({250.0f, 350.0f});
        main.SetStartLifetime({1.0f, 2.0f});
        main.SetStartSpeed({endBuildStartSpeed, endBuildStartSpeed});
        dust->shape().SetRandomDirectionAmount(randomDirectionAmount);
    }
    Play(endBuildAudio);
    // A count of -3 gives no bursts and 500 gives 100. The default 10 bursts, 0.1 s apart, take
    // about a second.
    const int bursts = std::clamp(endEmitCount, 0, MAX_BURSTS);
    for (int i = 0; i < bursts; ++i) {
        // The Ref is read again after each wait, since the dust may have been destroyed meanwhile.
        if (auto* dust = particle.Get()) {
            dust->Emit(engine::EmitParams{onCompleteLifetime}, emitCount);
        }
        co_await engine::WaitSeconds{timeBetweenEmissions};
    }
    // Emission must end here, or the loop below that waits for the particle count to reach 0 might
    // never finish.
    if (auto* dust = particle.Get()) {
        dust->emission().SetEnabled(false);
    }
    if (auto* sparks = sparksParticle.Get()) {
        sparks->emission().SetEnabled(false);
    }
    // Asked for before the wait, so the reply has waitBeforeChangeSprite seconds to arrive before
    // the picture fades back in.
    BuildingBuffer::UpdateBuildingInfo(cellId);
    co_await engine::WaitSeconds{waitBeforeChangeSprite};
    show = true;
    // a step time of 0 (or a bad one) must not spin: at least a frame per step, and a step that adds
    const double stepTime = std::isfinite(speedTimeAndDelta.x) ? std::max(0.0f, speedTimeAndDelta.x) : 0.0;
    // A zero, negative or non-finite step becomes 2, which ends the speed-up after one step from
    // any speed of 0 or more. The default 0.1 needs about ten steps from 1 to 2.
    const float stepSize =
        std::isfinite(speedTimeAndDelta.y) && speedTimeAndDelta.y > 0.0f ? speedTimeAndDelta.y : 2.0f;
    while (particle.Get() != nullptr && particle.Get()->main().simulationSpeed() < 2.0f) {
        co_await engine::WaitSeconds{stepTime};
        if (stepTime <= 0.0) {
            co_await engine::NextFrame{};
        }
        if (auto* dust = particle.Get()) {
            dust->main().SetSimulationSpeed(dust->main().simulationSpeed() + stepSize);
        }
    }
    while (particle.Get() != nullptr && particle.Get()->particleCount() > 0) {
        co_await engine::NextFrame{};
    }
    co_await engine::WaitSeconds{1.0};
    completionTask_ = {};
    engine::Object::Destroy(gameObject());
}

engine::Task BuildAnimationScript::Picture(std::string nextUrl) {
    float alpha = 1.0f;
    while (show) {
        co_await engine::NextFrame{};
    }
    co_await engine::WaitSeconds{0.15};
    // About 18 frames at 0.05 each. The variable stops near 0.1 and the fade-in below continues
    // from there.
    while (alpha > 0.1f) {
        if (auto* picture = spriteComponent.Get()) {
            picture->SetImageAlpha(alpha);
        }
        co_await engine::NextFrame{};
        alpha -= 0.05f;
    }
    if (auto* picture = spriteComponent.Get()) {
        // The picture is fully hidden before its address changes, so the swap is not seen. With an
        // empty nextUrl the old picture simply fades back in.
        picture->SetImageAlpha(0.0f);
        if (!nextUrl.empty()) {
            // Loading may end after the site is gone, so the callback refers to the picture and
            // not to the site.
            engine::Ref<ComponentSpriteScript> target = spriteComponent;
            picture->SetUrl(nextUrl, [target] {
                if (auto* p = target.Get(); p != nullptr && p->GetSprite()) {
                    p->SetNativeSize();
                }
            });
        }
    }
    while (!show) {
        co_await engine::NextFrame{};
    }
    while (alpha < 1.0f) {
        if (auto* picture = spriteComponent.Get()) {
            picture->SetImageAlpha(alpha);
        }
        co_await engine::NextFrame{};
        alpha += 0.1f;
    }
    if (auto* picture = spriteComponent.Get()) {
        // The loop writes only values below 1, so full opacity is set separately.
        picture->SetImageAlpha(1.0f);
    }
}

}  // namespace Base
