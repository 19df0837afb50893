/*
 * Runs a collection effect from creation to clean-up. ShowCollectResourceAnimation stores the
 * counter callback, instantiates the template and gives the Play coroutine to the queue manager
 * or, when there is none, to this component. Play places and fills the effect, emits the
 * particles, sends them to the target and waits until none are left. It spans many frames, so it
 * holds scene objects through Refs and looks them up again after each wait.
 */
#include "base/base/ResourcesGroupCanvasAnimationScript.hpp"

#include "base/base/BaseBuildingCellScript.hpp"
#include "base/base/CollectResourcesAnimationScript.hpp"
#include "core/state/UserBuffer.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Screen.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/camera/MainCameraScript.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"

void ResourcesGroupCanvasAnimationScript::DescribeFields(
    engine::FieldList<ResourcesGroupCanvasAnimationScript>& f) {
    f.Field("resPrefab", &ResourcesGroupCanvasAnimationScript::resPrefab)
        .Field("mainAnimTr", &ResourcesGroupCanvasAnimationScript::mainAnimTr);
}

// Turns the world point into screen pixels, measures them from the screen centre, scales them to
// canvas units and then makes them relative to this object's rectangle. On a 1000 by 500 screen
// with a 2000 by 1000 canvas, pixel (600, 300) is (100, 50) from the centre and (200, 100) in
// canvas units.
engine::Vec2 ResourcesGroupCanvasAnimationScript::EffectPosition(engine::Vec3 world) const {
    // Without a main camera the point is taken as screen pixels already.
    const engine::Vec3 screen =
        MainCameraScript::Instance != nullptr ? MainCameraScript::Instance->WorldToScreen(world) : world;
    const int sw = engine::Screen::width();
    const int sh = engine::Screen::height();
    // The screen size is the fallback: with no canvas above, both scale factors below come out as
    // 1.
    engine::Vec2 canvasSize{float(sw), float(sh)};
    auto* canvas = gameObject()->GetComponentInParent<engine::ui::Canvas>();
    if (canvas != nullptr) {
        canvasSize = engine::ui::RectTransform::Of(canvas->rootCanvas()->gameObject())->size();
    }
    engine::Vec2 p{screen.x - float(sw / 2), screen.y - float(sh / 2)};
    // Keeps a screen without a size from causing a division by zero.
    if (sw > 0 && sh > 0) {
        p.x *= canvasSize.x / float(sw);
        p.y *= canvasSize.y / float(sh);
    }
    const engine::Rect own = engine::ui::RectTransform::Of(gameObject())->rect();
    p = p - engine::Vec2{own.x - canvasSize.x / 2, own.y + canvasSize.y / 2};
    // Added after the scaling, so the shift is 50 and 170 canvas units whatever the screen size.
    return p + engine::Vec2{-50.0f, 170.0f};
}

void ResourcesGroupCanvasAnimationScript::ShowCollectResourceAnimation(
    const UI::CollectResourcesResultView& result, const Base::BaseBuildingCellScript& cell,
    engine::SceneObject* target, std::function<void(std::int64_t)> addAction) {
    onAddResource = std::move(addAction);
    if (!resPrefab) {
        engine::Log::Error("No collection effect template");
        return;
    }
    engine::SceneObject* parent = mainAnimTr ? mainAnimTr.Get() : gameObject();
    engine::SceneObject* effect = engine::TemplateLoader::Instantiate(*resPrefab, parent);
    if (effect == nullptr) {
        return;  // logged by the loader; nothing was left behind
    }
    engine::Task task = Play(effect, cell.gameObject(), target, result);
    if (QueueCoroutineManager::Instance != nullptr) {
        QueueCoroutineManager::Instance->RunNow(std::move(task));
    } else {
        StartTask(std::move(task));
    }
}

// The parameters are taken by value because the coroutine keeps them in its frame, while the
// caller's result may be gone after the first wait.
engine::Task ResourcesGroupCanvasAnimationScript::Play(engine::Ref<engine::SceneObject> effect,
                                                       engine::Ref<engine::SceneObject> cell,
                                                       engine::Ref<engine::SceneObject> target,
                                                       UI::CollectResourcesResultView result) {
    // This component can be destroyed during a wait, so later steps reach it through this Ref and
    // not through the bare pointer.
    engine::Ref<engine::Component> self(this);
    auto script = [&effect]() -> UI::CollectResourcesAnimationScript* {
        auto* o = effect.Get();
        return o != nullptr ? o->GetComponentInChildren<UI::CollectResourcesAnimationScript>(true) : nullptr;
    };
    if (auto* s = script()) {
        // Whole-number share of one arrival: an amount of 1234 gives 123, so ten arrivals add
        // 1230, and the inventory request at the end brings the rest. Amounts below 10 give a step
        // of 0.
        const std::int64_t step = result.amount / EMIT_COUNT;
        // Copied so that a later collection, which replaces onAddResource, does not redirect the
        // arrivals of this effect.
        std::function<void(std::int64_t)> add = onAddResource;
        s->SetOnTriggerEnterAction([add, step] {
            if (add) {
                add(step);
            }
        });
    }
    co_await engine::NextFrame{};
    auto* runner = static_cast<ResourcesGroupCanvasAnimationScript*>(self.Get());
    if (runner != nullptr && effect && cell) {
        if (auto* rect = engine::ui::RectTransform::Find(effect.Get())) {
            rect->SetAnchoredPosition(runner->EffectPosition(cell->transform().position()));
        }
    }
    if (auto* s = script()) {
        s->InitItems(result);
    }
    co_await engine::WaitSeconds{0.5};
    // A vanished effect makes script() null and ends the loop, so the coroutine does not wait for
    // an object that is gone.
    while (script() != nullptr && !script()->inited) {
        co_await engine::NextFrame{};
    }
    if (auto* s = script()) {
        s->Emit(EMIT_COUNT);
        // Half speed lasts for the wait below; normal speed returns once the particles are sent to
        // the target.
        s->SetSimulationSpeed(0.5f);
    }
    co_await engine::WaitSeconds{0.5};
    if (auto* s = script()) {
        s->StartTask(s->HideAmountAnim());
        s->MoveToTarget(target.Get(), TARGET_SPEED);
        s->SetSimulationSpeed(1.0f);
    }
    co_await engine::NextFrame{};
    while (script() != nullptr && script()->GetParticlesAmount() > 0) {
        co_await engine::NextFrame{};
    }
    // Reached even if the effect vanished midway, because the loops above end then, so the
    // counters still get fresh amounts.
    UserBuffer::GetUserStuff();
    if (effect) {
        engine::Object::Destroy(effect.Get());
    }
}
