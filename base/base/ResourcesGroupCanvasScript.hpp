#pragma once
// The base screen's resource counters: each the owned amount and the capacity of one stuff, kept from the
// player's inventory; wood and ore count up while a collection arrives.
#include "base/base/CollectResourcesResultView.hpp"
#include "base/base/ResourcesGroupCanvasAnimationScript.hpp"
#include "core/records/StuffKitView.hpp"
#include "core/records/StuffType.hpp"
#include "core/records/StuffView.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}
namespace Base {
class BaseBuildingCellScript;
}

class ResourcesGroupCanvasScript : public engine::Component {
public:
    struct Resource {
        STUFF_TYPE stuffType = STUFF_TYPE::RESOURCES;
        std::string subType;
        engine::Ref<engine::SceneObject> parentGO;
        engine::Ref<AbstractText> textComponent;
        engine::Ref<SingleActionButton> buttonComponent;
        engine::Ref<ComponentSpriteScript> iconComponent;
        std::int64_t currentValue = 0;
        std::int64_t maxValue = 0;
        // The shop tab the counter's button opens.
        std::int32_t shopTab = 0;
    };

    static constexpr const char* ORE_KEY = "RESOURCES_ORE";
    static constexpr const char* WOOD_KEY = "RESOURCES_WOOD";

    std::vector<Resource> resourcesInfo;
    std::map<std::string, Resource> resources;
    std::map<std::string, StuffView> currentView;
    engine::Ref<ResourcesGroupCanvasAnimationScript> animationScript;

    void Awake() override;

    void InitItems(const std::shared_ptr<StuffKitView>& kit);
    // A collection the server accepted: wood and ore fly to their counters, which count up on arrival.
    void ShowCollectResourcesAnimation(const UI::CollectResourcesResultView& result,
                                       const Base::BaseBuildingCellScript& cell);
    // The counter key a result of that kind counts up ("" for none).
    static std::string CounterKey(RES_TYPE type);
    void AddWood(std::int64_t delta) { Add(WOOD_KEY, delta); }
    void AddOre(std::int64_t delta) { Add(ORE_KEY, delta); }
    // The counter of that full stuff name, or nullptr.
    const Resource* Find(const std::string& key) const;

    std::string TypeName() const override { return "ResourcesGroupCanvasScript"; }
    static void DescribeFields(engine::FieldList<ResourcesGroupCanvasScript>& f);

private:
    void Add(const std::string& key, std::int64_t delta);
    static void Show(Resource& counter, const StuffView& stuff);
};
