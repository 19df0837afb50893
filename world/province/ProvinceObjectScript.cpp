/*
 * Turns a ProvinceObjectView into scene objects and routes the taps on them. InitItems stores the
 * view and its type, places the object, draws the plate and starts one CreateLayer task for each
 * animation layer. When a layer's sprite arrives, SizeLayer sizes it, and for a decoration
 * GiveDecorationCollider follows. Layers of the other valid kinds get a ProvinceClickable, whose
 * clicks come back to OnObjectClicked. The tasks hold weak handles and check what they still need
 * after waiting, since it may be gone by then.
 */
#include "world/province/ProvinceObjectScript.hpp"

#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/world2d/BoxCollider2D.hpp"
#include "engine/world2d/Rigidbody2D.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/sprites/SpriteRendererAnimationComponent.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/text/RichTextWrapper.hpp"
#include "world/province/EnvironmentDestroyListener.hpp"
#include "world/province/ProvinceClickable.hpp"
#include "world/province/ProvinceNames.hpp"
#include "world/province/ProvinceSceneScript.hpp"
#include "world/world/WorldBuffer.hpp"

#include <boost/describe/enum_to_string.hpp>

namespace {

bool HasNamePlate(PROVINCE_OBJECT_TYPE type) {
    return type == PROVINCE_OBJECT_TYPE::CASTLE || type == PROVINCE_OBJECT_TYPE::FARM ||
           type == PROVINCE_OBJECT_TYPE::STRIKE;
}

std::string KindName(PROVINCE_OBJECT_TYPE type) {
    return boost::describe::enum_to_string(type, "UNKNOWN");
}

// A UI object is placed by its anchored position, a plain one by its transform, with z kept so
// that its depth does not change.
void SetLocal(engine::SceneObject* object, engine::Vec2 position) {
    if (auto* rect = engine::ui::RectTransform::Find(object)) {
        rect->SetAnchoredPosition(position);
        return;
    }
    auto& t = object->transform();
    t.localPosition = {position.x, position.y, t.localPosition.z};
}

// Runs on the shared immediate queue when there is one, else on the host.
void RunNow(engine::Component& host, engine::Task task) {
    if (QueueCoroutineManager::Instance != nullptr) {
        QueueCoroutineManager::Instance->RunNow(std::move(task));
    } else {
        host.StartTask(std::move(task));
    }
}

}  // namespace

void ProvinceObjectScript::DescribeFields(engine::FieldList<ProvinceObjectScript>& f) {
    f.Field("animContainer", &ProvinceObjectScript::animContainer)
        .Field("text", &ProvinceObjectScript::text)
        .Field("timerText", &ProvinceObjectScript::timerText)
        .Field("textBackgroundRenderer", &ProvinceObjectScript::textBackgroundRenderer)
        .Field("nameTextContainerRT", &ProvinceObjectScript::nameTextContainerRT);
}

// The view and type are stored before anything is drawn because the layer tasks read objectType.
// With positionControlledFromOutside the caller has to place the object itself, and both shifts
// are ignored. Otherwise a shift of 7 on an x of 300 puts it at 307.
void ProvinceObjectScript::InitItems(const ProvinceObjectView& data, float shiftX, float shiftY,
                                     bool positionControlledFromOutside) {
    currentData = data;
    objectType = data.type;
    if (!positionControlledFromOutside) {
        SetObjectLocalPosition({shiftX + float(data.position.x), shiftY + float(data.position.y)});
    }
    DrawNamePlate(data);
    // A view without animations updates the data, place and plate and leaves the existing layers
    // alone.
    if (!data.animationView) {
        return;
    }
    armyAnimations.clear();
    const std::string label = KindName(data.type) + std::to_string(data.id);
    for (const auto& layer : data.animationView->animations) {
        RunNow(*this, CreateLayer(engine::Ref<ProvinceObjectScript>(this), layer, label));
    }
}

void ProvinceObjectScript::DrawNamePlate(const ProvinceObjectView& data) {
    auto* plate = nameTextContainerRT.Get();
    auto* label = text.Get();
    auto* background = textBackgroundRenderer.Get();
    if (!HasNamePlate(data.type)) {
        if (label != nullptr) {
            label->gameObject()->SetActive(false);
        }
        if (background != nullptr) {
            background->gameObject()->SetActive(false);
        }
        return;
    }
    if (plate != nullptr && data.namePositionDelta) {
        // An offset with y 100 puts the plate at 70; without an offset the plate is not moved.
        plate->SetAnchoredPosition(
            {float(data.namePositionDelta->x), float(data.namePositionDelta->y - NAME_PLATE_DROP)});
    }
    if (label != nullptr) {
        // names are other players' own text: never markup
        label->SetText(ProvinceNames::EscapeRichText(data.name));
    }
    RunNow(*this, FitPlateBackground(engine::Ref<ProvinceObjectScript>(this)));
}

engine::Task ProvinceObjectScript::FitPlateBackground(engine::Ref<ProvinceObjectScript> self) {
    co_await engine::EndOfFrame{};
    auto* me = self.Get();
    if (me == nullptr) {
        co_return;
    }
    auto* label = me->text.Get();
    auto* background = me->textBackgroundRenderer.Get();
    auto* labelUi = label != nullptr ? label->gameObject()->GetComponent<engine::ui::Label>() : nullptr;
    auto* rect = background != nullptr ? engine::ui::RectTransform::Find(background->gameObject()) : nullptr;
    if (labelUi == nullptr || rect == nullptr) {
        co_return;
    }
    const float scale = background->gameObject()->transform().localScale.x;
    // The background's own scale stretches its size, so the text width is divided by it: 200 wide
    // at scale 0.5 gives 400 + 12 = 412. A scale of zero counts as 1 to avoid dividing by zero.
    // The height is kept.
    const float width = labelUi->preferredWidth() / (scale != 0.0f ? scale : 1.0f) + NAME_PLATE_PADDING;
    rect->SetSizeDelta({width, rect->sizeDelta().y});
}

// The layer and label are taken by value because the task can outlive the loop in InitItems that
// passes them.
engine::Task ProvinceObjectScript::CreateLayer(engine::Ref<ProvinceObjectScript> self,
                                               ProvinceAnimation::SingleAnimationView layer, std::string label) {
    auto* me = self.Get();
    auto* scene = ProvinceSceneScript::instance;
    if (me == nullptr) {
        co_return;
    }
    engine::SceneObject* parent = me->animContainer ? me->animContainer.Get() : me->gameObject();
    engine::SceneObject* object = nullptr;
    if (scene != nullptr && scene->objAnimPrefab) {
        object = engine::TemplateLoader::Instantiate(*scene->objAnimPrefab, parent);
    }
    auto* component = object != nullptr ? object->GetComponent<SpriteRendererAnimationComponent>() : nullptr;
    // An entry is added even when the component is null, so the list has one for each layer; the
    // loops over it skip empty handles.
    me->armyAnimations.emplace_back(component);
    if (component == nullptr || layer.bundleUrl.empty()) {
        engine::Log::Warning("Null components for: " + label);
        co_return;
    }
    const engine::Ref<SpriteRendererAnimationComponent> layerRef(component);
    // The callback captures weak handles: if the layer is gone when its sprite arrives, SizeLayer
    // just returns.
    component->SetUrl(layer.bundleUrl, [self, layerRef] { SizeLayer(self, layerRef); });
    if (layer.inverseY) {
        object->transform().localScale = {-1.0f, 1.0f, 1.0f};
    }
    const auto type = me->objectType;
    // Decorations take no taps; they get a trigger in GiveDecorationCollider instead, which is
    // what enters these boxes.
    if (type != PROVINCE_OBJECT_TYPE::ENVIRONMENT && type != PROVINCE_OBJECT_TYPE::ERROR) {
        auto* clickable = object->AddComponent<ProvinceClickable>();
        clickable->SetOnClick([self] {
            if (auto* o = self.Get()) {
                o->OnObjectClicked();
            }
        });
        // With this on for marches, each would remove the decorations it passes over.
        clickable->SetDestroyOtherOnCollisionEnabled(type != PROVINCE_OBJECT_TYPE::ARMY &&
                                                     type != PROVINCE_OBJECT_TYPE::SCOUT);
    }
    co_await engine::EndOfFrame{};
    // Asked again after the wait, when the layer may be gone. Without an offset it stays where the
    // template puts it.
    if (auto* o = layerRef.Get(); o != nullptr && layer.positionDelta) {
        SetLocal(o->gameObject(), {float(layer.positionDelta->x), float(layer.positionDelta->y)});
    }
}

void ProvinceObjectScript::SizeLayer(engine::Ref<ProvinceObjectScript> self,
                                     engine::Ref<SpriteRendererAnimationComponent> layer) {
    auto* component = layer.Get();
    if (component == nullptr) {
        return;
    }
    const auto sprite = component->GetSprite();
    if (!sprite) {
        return;
    }
    // Must come before GiveDecorationCollider, which takes the collider's size from this rect.
    engine::ui::RectTransform::Of(component->gameObject())->SetSizeDelta(sprite->size());
    auto* me = self.Get();
    if (me != nullptr && me->objectType == PROVINCE_OBJECT_TYPE::ENVIRONMENT) {
        RunNow(*me, GiveDecorationCollider(self, layer));
    }
}

engine::Task ProvinceObjectScript::GiveDecorationCollider(engine::Ref<ProvinceObjectScript> self,
                                                          engine::Ref<SpriteRendererAnimationComponent> layer) {
    for (int i = 0; i < 3; ++i) {
        co_await engine::EndOfFrame{};
    }
    auto* me = self.Get();
    auto* component = layer.Get();
    // InitItems may have given the object another type during the three frames.
    if (me == nullptr || component == nullptr || me->objectType != PROVINCE_OBJECT_TYPE::ENVIRONMENT) {
        co_return;
    }
    engine::SceneObject* object = component->gameObject();
    // The listener gets the whole decoration, not this layer, so an overlap on one layer removes
    // all of it.
    object->AddComponent<EnvironmentDestroyListener>()->SetParent(me->gameObject());
    auto* body = object->AddComponent<engine::Rigidbody2D>();
    // The body is there for the overlap reports; with gravity left on, the decoration could fall.
    body->SetGravityScale(0.0f);
    body->SetMass(0.0f);
    auto* collider = object->AddComponent<engine::BoxCollider2D>();
    collider->SetIsTrigger(true);
    collider->SetSize(engine::ui::RectTransform::Of(object)->sizeDelta());
}

// The three kinds with a name plate first request their actions and then tell the scene; marches
// go to onArmyClicked alone. Before the first InitItems there is no data, and a tap does nothing.
void ProvinceObjectScript::OnObjectClicked() {
    if (!currentData) {
        return;
    }
    switch (objectType) {
        case PROVINCE_OBJECT_TYPE::CASTLE:
        case PROVINCE_OBJECT_TYPE::FARM:
        case PROVINCE_OBJECT_TYPE::STRIKE:
            WorldBuffer::GetProvinceObjectActions(currentData->id);
            if (auto* scene = ProvinceSceneScript::instance; scene != nullptr && scene->onObjectTapped) {
                scene->onObjectTapped(*currentData);
            }
            return;
        case PROVINCE_OBJECT_TYPE::ARMY:
        case PROVINCE_OBJECT_TYPE::SCOUT:
            if (onArmyClicked) {
                onArmyClicked();
            }
            return;
        default:
            engine::Log::Warning("Type: " + KindName(objectType) + ". Do nothing");
    }
}

// Switching on twice keeps the one dome, as shieldGO already points to it. If the scene or its
// template is absent nothing is stored, so a later call tries again.
void ProvinceObjectScript::OnProtectionStateChanged(bool protectionEnabled) {
    if (protectionEnabled) {
        auto* scene = ProvinceSceneScript::instance;
        if (shieldGO || scene == nullptr || !scene->worldShieldPrefab) {
            return;
        }
        auto* dome = engine::TemplateLoader::Instantiate(*scene->worldShieldPrefab, gameObject());
        if (dome == nullptr) {
            return;
        }
        shieldGO = dome;
        if (currentData && currentData->domePositionDelta) {
            SetLocal(dome, {float(currentData->domePositionDelta->x), float(currentData->domePositionDelta->y)});
        }
        return;
    }
    if (auto* dome = shieldGO.Get()) {
        engine::Object::Destroy(dome);
    }
    // Emptied at once, so that a switch-on right after this makes a new dome even if the old one
    // is still being destroyed.
    shieldGO.Reset();
}

void ProvinceObjectScript::StopArmyAnimationsAtFrame(int frameId) {
    for (const auto& layer : armyAnimations) {
        if (auto* component = layer.Get()) {
            component->StopAnimationAtSprite(frameId);
        }
    }
}

void ProvinceObjectScript::SetAnimationsLayer(const std::string& layerName) {
    for (const auto& layer : armyAnimations) {
        if (auto* component = layer.Get()) {
            component->SetLayer(layerName);
        }
    }
}

// Chooses between rect and transform as SetLocal does, so it returns what SetObjectLocalPosition
// wrote.
engine::Vec2 ProvinceObjectScript::GetObjectLocalPosition() const {
    if (const auto* rect = engine::ui::RectTransform::Find(gameObject())) {
        return rect->anchoredPosition();
    }
    const auto p = gameObject()->transform().localPosition;
    return {p.x, p.y};
}

engine::Vec3 ProvinceObjectScript::GetObjectWorldPosition() const {
    return gameObject()->transform().position();
}

void ProvinceObjectScript::SetObjectLocalPosition(engine::Vec2 position) {
    SetLocal(gameObject(), position);
}
