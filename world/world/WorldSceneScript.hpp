#pragma once
// The world scene's controller: draws the chain of provinces by status from GET_WORLD, settles, enters the
// province scene, explains taps that can do neither, plays the level-up resettlement and reports the scene
// ready (always, also when the server's chain is longer than the scene's province sprites).
#include "engine/audio/AudioClip.hpp"
#include "engine/render/Material.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "world/world/WorldProvinceStatus.hpp"
#include "world/world/WorldView.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AbstractText;

namespace engine {
template <class T>
class FieldList;
}

namespace World {

class WorldProvinceScript;

class WorldSceneScript : public engine::Component {
public:
    struct ProvinceEntry {
        std::int32_t id = 0;
        engine::Ref<WorldProvinceScript> script;
    };

    static inline WorldSceneScript* instance = nullptr;
    static constexpr double READY_DELAY_SECONDS = 1.0;
    static constexpr double INFO_TEXT_SECONDS = 0.5;

    // Scene data.
    std::vector<ProvinceEntry> provInspector;
    engine::Ref<AbstractText> infoText;
    std::shared_ptr<engine::Material> passedMaterial;
    std::shared_ptr<engine::Material> activeMaterial;
    std::shared_ptr<engine::Material> notAvailableMaterial;
    engine::Color passedColor{0.55f, 0.55f, 0.55f, 1.0f};
    engine::Color activeColor = engine::Color::White();
    engine::Color unavailableColor{0.35f, 0.35f, 0.4f, 1.0f};
    engine::Color unknownColor{0.2f, 0.2f, 0.2f, 1.0f};
    std::shared_ptr<engine::AudioClip> environmentSound;

    // State.
    std::map<std::int32_t, engine::Ref<WorldProvinceScript>> provinces;
    engine::TaskHandle worldAnimationCoroutine;
    std::optional<WorldView> currentView;
    std::int32_t trySettleId = -1;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitItems(const WorldView& view);
    void SettleResult(bool result);
    // end below 0: every province; start below 0: 0.
    void DefaultInit(const WorldView& view, std::int32_t startIndex, std::int32_t endIndex);
    std::shared_ptr<engine::Material> GetProvinceMaterial(WORLD_PROVINCE_STATUS status) const;
    engine::Color GetProvinceColor(WORLD_PROVINCE_STATUS status) const;
    // None: the province takes no taps.
    std::function<void()> GetProvinceClickAction(const WorldProvinceView& view);
    bool IsProvinceActive(std::int32_t id) const;
    void SettleToProvince(std::int32_t id);
    void ShowInfoText(WORLD_PROVINCE_STATUS status);

    bool levelUpAnimationStarted() const { return levelUpStarted_; }

    std::string TypeName() const override { return "World::WorldSceneScript"; }
    static void DescribeFields(engine::FieldList<WorldSceneScript>& f);

private:
    // The sprite of a chain index, or nullptr (logged once per index and view).
    WorldProvinceScript* ProvinceAt(std::int32_t index);
    // Draws the record at index as `shownStatus` with the given look; no action: no taps.
    void DrawAs(const WorldView& view, std::int32_t index, WORLD_PROVINCE_STATUS shownStatus,
                const std::shared_ptr<engine::Material>& material, engine::Color color,
                std::function<void()> action);
    void StartReadySignal();
    engine::Task ReadySignal();
    engine::Task LevelUpAnimation(WorldView view, std::int32_t available);
    engine::Task ClearInfoText();
    void EnterProvince();

    bool started_ = false;
    bool levelUpStarted_ = false;
    bool leaving_ = false;
    std::vector<std::int32_t> reportedMissing_;
    engine::TaskHandle infoTextTask_;
};

}  // namespace World
