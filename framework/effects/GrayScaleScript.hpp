#pragma once
// Greys a set of objects together: they all get one copy of a grey material, and one amount on that copy
// greys or clears them all. The copy is made when the component wakes (initOnAwake) or at the first amount.
#include "engine/render/Material.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

class GrayScaleScript : public engine::Component {
public:
    bool initOnAwake = true;
    float maxScaleValue = 1.0f;
    std::vector<engine::Ref<engine::SceneObject>> gameObjects;
    std::shared_ptr<engine::Material> grayscaleMaterialPrefab;

    // Clamped to [0, maxScaleValue]; the objects are switched off and on so their graphics redraw.
    void SetGrayScaleAmount(float value);
    // -1 until the copy exists.
    float GetGreyScaleAmount() const;
    const std::shared_ptr<engine::Material>& GetMaterial() const { return anotherMaterialInstance_; }
    void OnAwake() { Init(); }
    // Both take effect at the next initialisation.
    void AddToGameObjectsList(engine::SceneObject* go);
    void AddGameObjectToListBeforeInit(engine::SceneObject* go);
    // Takes the copy off the graphics that still carry it (another material stays), then sets 0.
    void RemoveMaterialFromGameObjects();
    const std::vector<engine::Ref<engine::SceneObject>>& gameObjectsWithMaterial() const {
        return gameObjectsWithMaterial_;
    }

    void Awake() override;

    std::string TypeName() const override { return "GrayScaleScript"; }
    static void DescribeFields(engine::FieldList<GrayScaleScript>& f);

private:
    void Init();

    std::shared_ptr<engine::Material> anotherMaterialInstance_;
    std::vector<engine::Ref<engine::SceneObject>> gameObjectsWithMaterial_;
};
