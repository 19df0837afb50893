#pragma once
// The province scene's controller: sizes the map from the server's province, draws castles, farms and
// strike targets with a small seeded shift, draws the decoration from "ProvinceData.json" or the server,
// preloads the province's atlases and reports the scene ready (always, once).
//
// For the marches, battles, actions popup and pointers built on it:
// - ProvinceSceneScript::instance is the live controller (nullptr outside the province scene).
// - Map positions (Point, pixels) are local positions inside `container`; `animContainer` has the same size
//   and placement and holds marches and battles. MapToLocal(point) is that local position as a vector,
//   MapToWorld(point) the world position (what the camera and the UI over the map need).
// - CreateMapObject(parent) makes one object from `objPrefab` (parent none: `container`); its
//   ProvinceObjectScript::InitItems(view, shiftX, shiftY, positionControlledFromOutside) draws a record.
// - Objects drawn by the controller far from the camera are switched off (ProvinceVisibility); hide or show
//   one with SetObjectActive(id, active), never with its object's SetActive.
// - GetMapObject(id) is a drawn castle, farm or strike target (decoration, marches and battle armies are not
//   tracked); battleAnimationsIdCache holds defenders in a running battle (their shield changes wait).
// - A tap on a castle, farm or strike target sends WORLD GET_PROVINCE_OBJECT_ACTIONS (the reply opens the
//   actions popup through the popup queue) and is also told to onObjectTapped; a tap on an ARMY or SCOUT
//   object runs that object's ProvinceObjectScript::onArmyClicked (the march sets it).
// - onUserCastleDrawn runs with the player's castle object when it is drawn (the castle pointer follows
//   it); GetUserCastleObject() is that object afterwards.
// - The march and battle handlers (ARMIES_MOVING, ARMIES_BATTLE) belong to the combat scripts, which
//   register their own listeners on the scene object and reach this controller through instance.
#include "core/records/Point.hpp"
#include "core/records/ProvinceObjectView.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/templates/Template.hpp"
#include "world/province/ProvinceVisibility.hpp"
#include "world/world/ProvinceEnvironmentView.hpp"
#include "world/world/ProvinceObjectProtectionView.hpp"
#include "world/world/ProvinceView.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MainCameraScript;
class ProvinceObjectScript;

namespace engine {
template <class T>
class FieldList;
namespace ui {
class RectTransform;
}
}  // namespace engine

class ProvinceSceneScript : public engine::Component {
public:
    static inline ProvinceSceneScript* instance = nullptr;
    static constexpr std::string_view CACHE_FILE = "ProvinceData.json";
    // Placeholder map until the province arrives.
    static constexpr std::int32_t PLACEHOLDER_POINTS = 20;
    static constexpr std::int32_t PLACEHOLDER_PIXELS_PER_POINT = 300;
    static constexpr float CAMERA_MIN_SIZE = 265.0f;
    static constexpr float CAMERA_DEFAULT_SIZE = 500.0f;
    static constexpr float CAMERA_MAX_SIZE = 800.0f;
    static constexpr double READY_DELAY_SECONDS = 1.5;
    // Without the province or its preload list the scene is still shown after this long.
    static constexpr double READY_FALLBACK_SECONDS = 20.0;
    // Bad input bounds: a side of the map in points, pixels per point.
    static constexpr std::int32_t MAX_PROVINCE_POINTS = 1000;
    static constexpr std::int32_t MAX_PIXELS_PER_POINT = 1000;

    // Scene data.
    engine::Ref<engine::ui::RectTransform> container;
    engine::Ref<engine::ui::RectTransform> parentRT;
    engine::Ref<engine::ui::RectTransform> animContainer;
    engine::Ref<MainCameraScript> cameraScript;
    std::shared_ptr<engine::Template> objPrefab;
    std::shared_ptr<engine::Template> objAnimPrefab;
    std::shared_ptr<engine::Template> battleAnimPrefab;
    std::shared_ptr<engine::Template> worldShieldPrefab;
    std::shared_ptr<engine::AudioClip> environmentSound;
    std::shared_ptr<engine::AudioClip> userActionSound;

    // Objects drawn from one list at most; the rest is logged and dropped.
    size_t maxObjectsPerList = 5000;

    // State.
    std::int32_t pixelPerPoint = 10;
    std::optional<Point> userCastlePoint;
    std::map<std::int64_t, engine::Ref<ProvinceObjectScript>> provinceObjectsCache;
    std::vector<std::int64_t> battleAnimationsIdCache;
    std::int32_t provinceIdSeedValue = 0;
    std::optional<ProvinceEnvironmentView> cachedEnvironment;
    bool cacheAvailable = false;
    bool firstInit = true;
    std::int32_t expectedPreloadCount = -1;
    std::vector<std::string> preloadedBundles;

    // Hooks for the features on the map (see the top of this file).
    std::function<void(const ProvinceObjectView&)> onObjectTapped;
    std::function<void(ProvinceObjectScript&)> onUserCastleDrawn;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void InitItems(const ProvinceView& view);
    void SetEnvironment(const ProvinceEnvironmentView& view, bool save = true);
    // None: a decoration at a random spot of the map. Returns the object drawn, nullptr when skipped.
    ProvinceObjectScript* InstantiateProvinceObject(const std::optional<ProvinceObjectView>& data);
    void RemoveMapObject(const ProvinceObjectView& view);
    void ProtectionStateChanged(const ProvinceObjectProtectionView& view);
    void UserInSandbox(bool sandbox);
    void PreloadResources(const std::vector<std::string>& urls);
    void OnAtlasPreloaded();
    // Hides or shows a tracked object (the map also switches off what the camera cannot see: hide map objects
    // through here, not with SetActive).
    void SetObjectActive(std::int64_t objectId, bool active);

    void SetDimentions(std::int32_t x, std::int32_t y, std::int32_t pixelPerIndex);
    void SetCameraData(float x, float y);
    engine::Vec2 GetParentContainerSize() const;

    // The position shift of a map object: (0, 0) for seed <= 0, else two draws in [-m, m) with
    // m = trunc(pixelPerPoint * 0.2f).
    Point GetRandomDelta(std::int32_t seed) const;
    Point GetRandomDelta(const std::optional<Point>& point) const;
    // provinceIdSeedValue * x * y wrapping in 32 bits; -1 without a point.
    std::int32_t GetRandomSeedValue(const std::optional<Point>& point) const;
    // (provinceId mod 2147483647, sign of the dividend) as a 32-bit integer, doubled with wrap-around.
    static std::int32_t SeedFromProvinceId(std::int64_t provinceId);

    ProvinceObjectScript* CreateMapObject(engine::SceneObject* parent = nullptr);
    ProvinceObjectScript* GetMapObject(std::int64_t id) const;
    ProvinceObjectScript* GetUserCastleObject() const { return userCastleObject_.Get(); }
    engine::Vec2 MapToLocal(Point point) const { return {float(point.x), float(point.y)}; }
    engine::Vec3 MapToWorld(Point point) const;
    // Decoration objects drawn from the current environment (for tests and the benchmark).
    size_t environmentObjectCount() const { return environmentObjects_.size(); }

    std::string TypeName() const override { return "ProvinceSceneScript"; }
    static void DescribeFields(engine::FieldList<ProvinceSceneScript>& f);

private:
    void LoadCache();
    void ClearMap();
    void ApplyProtection(std::int64_t objectId, bool enabled);
    void StartReadyTask();
    engine::Task ReadyTask();
    engine::Task ReadyFallback();
    engine::Task WaitBattleThenProtect(std::int64_t objectId, bool enabled);

    engine::Ref<ProvinceObjectScript> userCastleObject_;
    std::vector<engine::Ref<engine::SceneObject>> environmentObjects_;
    // Duplicates and objects of an earlier reply: drawn, not in the table, cleared with the map.
    std::vector<engine::Ref<engine::SceneObject>> untrackedObjects_;
    ProvinceVisibility visibility_;
    bool started_ = false;
};
