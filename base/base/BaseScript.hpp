#pragma once
// The base scene's controller: asks for the base, draws every cell of the reply, redraws single cells
// on pushes and reports the scene ready.
#include "base/base/BaseView.hpp"
#include "base/base/BuildingCellView.hpp"
#include "base/base/CellState.hpp"
#include "base/base/CollectResourcesResultView.hpp"
#include "core/bus/EnumExtensions.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/Label.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class SingleActionButton;

namespace engine {
template <class T>
class FieldList;
}

namespace Base {

class BaseBuildingCellScript;

class BaseScript : public engine::Component {
public:
    enum class BASE_EVENTS { BUILDING_MENU_INSTANTIATE = 0, FOLLOW_TR = 1 };
    CLIENT_EVENT_NESTED_ENUM(BASE_EVENTS, "Base.BaseScript+BASE_EVENTS", BUILDING_MENU_INSTANTIATE, FOLLOW_TR)

    struct AnimationPrefabs {
        CELL_STATE state = CELL_STATE::UNKNOWN;
        std::vector<std::shared_ptr<engine::Template>> prefabs;
    };

    static inline BaseScript* instance = nullptr;
    static constexpr const char* CANT_COLLECT_KEY = "BASE_CANT_COLLECT_RESOURCES";

    engine::Ref<engine::SceneObject> buildingCellsParent;
    std::map<std::int32_t, BaseBuildingCellScript*> cells;
    std::vector<AnimationPrefabs> animationsInspector;
    std::map<CELL_STATE, std::vector<std::shared_ptr<engine::Template>>> animationPrefabs;
    std::shared_ptr<engine::Template> buildingActionsMenuPrefab;
    engine::Ref<SingleActionButton> provinceSceneButton;
    std::shared_ptr<engine::AudioClip> environmentSound;
    engine::Ref<engine::ui::Label> midInfoText;
    engine::Ref<engine::SceneObject> resourcesGroupCanvas;
    engine::Ref<engine::SceneObject> animatedTransform;
    float animTime = 0.5f;
    float enabledDelay = 1.5f;
    bool firstInit = true;
    engine::TaskHandle infoCrt;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitItems(const std::shared_ptr<BaseView>& view);
    void UpdateBuildingInfo(const std::shared_ptr<BuildingCellView>& view);
    void UserInSandbox(bool sandbox);
    // The reply to a collection: the counters take the collected amount, or a refusal is shown.
    void OnTryResourcesCollect(const std::shared_ptr<UI::CollectResourcesResultView>& result);
    std::shared_ptr<engine::Template> GetAnimationPrefab(CELL_STATE state, int index) const;

    std::string TypeName() const override { return "Base::BaseScript"; }
    static void DescribeFields(engine::FieldList<BaseScript>& f);

private:
    engine::Task ReportLoaded();
    engine::Task ShowInfo(std::string text);
    // Primes the touch path so that the player's first tap is not slow.
    void WarmUpInput();
    bool started_ = false;
};

}  // namespace Base
