/*
 * Greys a group of images and labels through one material that they share, so a single float sets
 * the amount for the whole group. gameObjects is the list to be treated; Init builds the material,
 * assigns it and records the treated objects in gameObjectsWithMaterial_. The later steps work
 * from that record, so an object added after Init is not greyed until Init runs again.
 */
#include "framework/effects/GrayScaleScript.hpp"

#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"

#include <algorithm>
#include <cmath>

namespace {

// The object's picture, or its text when it has no picture.
engine::ui::Graphic* GraphicOf(engine::SceneObject* object) {
    if (auto* image = object->GetComponent<engine::ui::Image>()) {
        return image;
    }
    return object->GetComponent<engine::ui::Label>();
}

}  // namespace

void GrayScaleScript::DescribeFields(engine::FieldList<GrayScaleScript>& f) {
    f.Field("initOnAwake", &GrayScaleScript::initOnAwake)
        .Field("maxScaleValue", &GrayScaleScript::maxScaleValue)
        .Field("gameObjects", &GrayScaleScript::gameObjects)
        .Field("grayscaleMaterialPrefab", &GrayScaleScript::grayscaleMaterialPrefab);
}

void GrayScaleScript::Awake() {
    if (initOnAwake) {
        Init();
    }
}

// May run again: each run builds a fresh material, so an amount set earlier does not carry over,
// and refills the record from the current list.
void GrayScaleScript::Init() {
    // the template's material is shared; this component greys only its own objects
    anotherMaterialInstance_ = grayscaleMaterialPrefab ? std::make_shared<engine::Material>(*grayscaleMaterialPrefab)
                                                       : std::make_shared<engine::Material>("grayscale");
    if (!grayscaleMaterialPrefab) {
        engine::Log::Warning("GrayScaleScript on " + gameObject()->name() + " has no grey material: a plain one is used");
    }
    gameObjectsWithMaterial_.clear();
    for (const auto& ref : gameObjects) {
        auto* object = ref.Get();
        if (object == nullptr) {
            continue;
        }
        if (auto* graphic = GraphicOf(object)) {
            graphic->SetMaterial(anotherMaterialInstance_);
        }
        // An object with neither image nor label is recorded too, so it is also switched off and
        // on when the amount changes.
        gameObjectsWithMaterial_.emplace_back(object);
    }
}

void GrayScaleScript::SetGrayScaleAmount(float value) {
    // Lets the first call work when initOnAwake is off.
    if (!anotherMaterialInstance_) {
        Init();
    }
    // clamp needs its upper bound not below its lower one, so a negative maximum counts as 0. With
    // a maximum of 0.8, 1.5 becomes 0.8 and -1 becomes 0; NaN and infinity also become 0.
    const float top = std::max(0.0f, maxScaleValue);
    const float amount = std::isfinite(value) ? std::clamp(value, 0.0f, top) : 0.0f;
    anotherMaterialInstance_->SetFloat(engine::Material::GRAYSCALE_AMOUNT, amount);
    for (const auto& ref : gameObjectsWithMaterial_) {
        if (auto* object = ref.Get()) {
            // The saved flag brings each object back to its own state, so one that was inactive is
            // not switched on.
            const bool active = object->activeSelf();
            object->SetActive(false);
            object->SetActive(active);
        }
    }
}

float GrayScaleScript::GetGreyScaleAmount() const {
    // -1 means no material has been built yet, which 0, a material with no grey, could not tell
    // apart.
    return anotherMaterialInstance_ ? anotherMaterialInstance_->GetFloat(engine::Material::GRAYSCALE_AMOUNT) : -1.0f;
}

void GrayScaleScript::AddToGameObjectsList(engine::SceneObject* go) {
    if (go == nullptr) {
        return;
    }
    const bool present = std::any_of(gameObjects.begin(), gameObjects.end(),
                                     [go](const engine::Ref<engine::SceneObject>& r) { return r.Get() == go; });
    if (!present) {
        gameObjects.emplace_back(go);
    }
}

void GrayScaleScript::AddGameObjectToListBeforeInit(engine::SceneObject* go) {
    if (go != nullptr) {
        // Unlike AddToGameObjectsList, this does not look for duplicates; an object added twice is
        // recorded and toggled twice.
        gameObjects.emplace_back(go);
    }
}

void GrayScaleScript::RemoveMaterialFromGameObjects() {
    for (const auto& ref : gameObjectsWithMaterial_) {
        auto* object = ref.Get();
        if (object == nullptr) {
            continue;
        }
        for (engine::ui::Graphic* graphic :
             {static_cast<engine::ui::Graphic*>(object->GetComponent<engine::ui::Image>()),
              static_cast<engine::ui::Graphic*>(object->GetComponent<engine::ui::Label>())}) {
            // Both kinds of graphic are tried, and the comparison leaves alone a material that
            // other code has assigned since Init.
            if (graphic != nullptr && graphic->material() == anotherMaterialInstance_) {
                graphic->SetMaterial(nullptr);
            }
        }
    }
    // Without this guard SetGrayScaleAmount would call Init and put a material on the objects. The
    // record and the material are kept, so greying the objects again takes a new Init, not just a
    // new amount.
    if (anotherMaterialInstance_) {
        SetGrayScaleAmount(0.0f);
    }
}
