/*
 * Builds the province map from replies that arrive as Messenger events and keeps it current. Awake
 * claims instance, loads the cached decorations and registers all listeners but one; Start sets a
 * placeholder size and sends the first requests. A province reply goes to InitItems, which clears
 * the map, sets its size, draws the objects and takes the decorations from the cache or requests
 * them. Objects are found by id through provinceObjectsCache, while visibility_ is given their
 * places and the camera's view. SCENE_LOADED is sent once, after the preload or a time limit, with
 * firstInit as the guard.
 */
#include "world/province/ProvinceSceneScript.hpp"

#include "core/bus/Messenger.hpp"
#include "core/records/WorldCommand.hpp"
#include "core/startup/SCENE.hpp"
#include "core/startup/SceneExtension.hpp"
#include "core/state/DataScript.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/world2d/Camera.hpp"
#include "framework/assets/SpriteAtlasManager.hpp"
#include "framework/camera/MainCameraScript.hpp"
#include "framework/notifications/UINotificationsManager.hpp"
#include "framework/popups/PopupEvent.hpp"
#include "framework/sound/AudioScript.hpp"
#include "framework/sprites/AnimationRandom.hpp"
#include "world/province/ProvinceObjectScript.hpp"
#include "world/province/ProvinceRandom.hpp"
#include "world/world/WorldBuffer.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Multiplies modulo 2^32, since signed overflow is undefined in C++: 65536 * 65536 gives 0 on
// every device.
std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// Brings a value from a reply into the range 1 to max and logs the change: 0 or -5 becomes 1. The
// map's size is multiplied from these results, so it cannot be zero or negative.
std::int32_t Clamped(std::int32_t value, std::int32_t max, const char* what) {
    if (value >= 1 && value <= max) {
        return value;
    }
    const std::int32_t clamped = std::clamp(value, 1, max);
    engine::Log::Error(std::string("Province ") + what + " " + std::to_string(value) + " is out of range; using " +
                       std::to_string(clamped));
    return clamped;
}

// Relies on ERROR being the lowest enumerator and SCOUT the highest; a kind added past SCOUT would
// be skipped as unknown until this is changed.
bool KnownType(PROVINCE_OBJECT_TYPE type) {
    const int value = static_cast<int>(type);
    return value >= static_cast<int>(PROVINCE_OBJECT_TYPE::ERROR) && value <= static_cast<int>(PROVINCE_OBJECT_TYPE::SCOUT);
}

}  // namespace

void ProvinceSceneScript::DescribeFields(engine::FieldList<ProvinceSceneScript>& f) {
    f.Field("container", &ProvinceSceneScript::container)
        .Field("parentRT", &ProvinceSceneScript::parentRT)
        .Field("animContainer", &ProvinceSceneScript::animContainer)
        .Field("cameraScript", &ProvinceSceneScript::cameraScript)
        .Field("objPrefab", &ProvinceSceneScript::objPrefab)
        .Field("objAnimPrefab", &ProvinceSceneScript::objAnimPrefab)
        .Field("battleAnimPrefab", &ProvinceSceneScript::battleAnimPrefab)
        .Field("worldShieldPrefab", &ProvinceSceneScript::worldShieldPrefab)
        .Field("environmentSound", &ProvinceSceneScript::environmentSound)
        .Field("userActionSound", &ProvinceSceneScript::userActionSound);
}

void ProvinceSceneScript::Awake() {
    // A second scene script stays idle: it gets no listeners here, and Start returns early for it
    // too.
    if (instance != nullptr && instance != this) {
        return;
    }
    instance = this;
    // Comes before the listeners so that the first province reply can already use the cache.
    LoadCache();
    auto* owner = gameObject();
    Messenger<std::shared_ptr<ProvinceView>>::AddListener(
        WORLD_COMMAND::GET_PROVINCE,
        [this](const std::shared_ptr<ProvinceView>& view) {
            if (view) {
                InitItems(*view);
            } else {
                engine::Log::Error("Null province view");
            }
        },
        owner);
    Messenger<std::shared_ptr<ProvinceEnvironmentView>>::AddListener(
        WORLD_COMMAND::GET_PROVINCE_ENVIRONMENT,
        [this](const std::shared_ptr<ProvinceEnvironmentView>& view) {
            if (view) {
                SetEnvironment(*view, true);
            }
        },
        owner);
    Messenger<std::shared_ptr<ProvinceObjectView>>::AddListener(
        WORLD_COMMAND::ADD_MAP_OBJECT,
        [this](const std::shared_ptr<ProvinceObjectView>& view) {
            if (view) {
                InstantiateProvinceObject(*view);
            }
        },
        owner);
    Messenger<std::shared_ptr<ProvinceObjectView>>::AddListener(
        WORLD_COMMAND::REMOVE_MAP_OBJECT,
        [this](const std::shared_ptr<ProvinceObjectView>& view) {
            if (view) {
                RemoveMapObject(*view);
            }
        },
        owner);
    Messenger<bool>::AddListener(
        WORLD_COMMAND::IS_USER_IN_SANDBOX, [this](bool sandbox) { UserInSandbox(sandbox); }, owner);
    Messenger<std::shared_ptr<std::vector<std::string>>>::AddListener(
        WORLD_COMMAND::GET_PROVINCE_PRELOAD_INFO,
        [this](const std::shared_ptr<std::vector<std::string>>& urls) {
            PreloadResources(urls ? *urls : std::vector<std::string>{});
        },
        owner);
}

void ProvinceSceneScript::Start() {
    if (instance != this || started_) {
        return;
    }
    started_ = true;
    if (environmentSound && AudioScript::Instance != nullptr) {
        AudioScript::Instance->PlayLoop(environmentSound);
    }
    // A provisional size until the reply comes. It is set before GetProvince so that it cannot
    // overwrite the real size from the reply.
    SetDimentions(PLACEHOLDER_POINTS, PLACEHOLDER_POINTS, PLACEHOLDER_PIXELS_PER_POINT);
    WorldBuffer::GetProvince();
    WorldBuffer::IsUserInSandbox();
    Messenger<std::shared_ptr<ProvinceObjectProtectionView>>::AddListener(
        WORLD_COMMAND::PROVINCE_OBJECT_CHANGE_PROTECTION_STATE,
        [this](const std::shared_ptr<ProvinceObjectProtectionView>& view) {
            if (view) {
                ProtectionStateChanged(*view);
            }
        },
        gameObject());
    UINotificationsManager::GetNotifications();
    StartTask(ReadyFallback());
}

void ProvinceSceneScript::LateUpdate() {
    const engine::Camera* camera = cameraScript ? cameraScript->GetMainCamera() : engine::Camera::main();
    auto* map = container.Get();
    if (camera == nullptr || map == nullptr) {
        visibility_.Update(nullptr);
        return;
    }
    const engine::Rect world = camera->visibleWorldRect();
    const auto& t = map->gameObject()->transform();
    // Two opposite corners are taken into the map's own space, the space of the positions given to
    // visibility_. min and abs keep the width and height from going negative even if the transform
    // flips an axis.
    const engine::Vec3 a = t.InverseTransformPoint({world.x, world.y, 0});
    const engine::Vec3 b = t.InverseTransformPoint({world.x + world.width, world.y + world.height, 0});
    const engine::Rect view{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    visibility_.Update(&view);
}

void ProvinceSceneScript::OnDestroy() {
    if (SpriteAtlasManager::Instance != nullptr && !preloadedBundles.empty()) {
        SpriteAtlasManager::Instance->TryRemoveFromCache(preloadedBundles);
    }
    if (instance == this) {
        instance = nullptr;
    }
}

void ProvinceSceneScript::LoadCache() {
    // the store deletes a file it cannot decode, so a truncated cache counts as none
    auto loaded = DataScript::LoadData<ProvinceEnvironmentView>(CACHE_FILE);
    cachedEnvironment = loaded ? std::move(*loaded) : ProvinceEnvironmentView{};
    // An empty list or a negative province id counts as no cache, so InitItems then requests the
    // decorations.
    cacheAvailable = !cachedEnvironment->environmentObjects.empty() && cachedEnvironment->provinceId >= 0;
}

// Destroys the drawn objects and empties the lists that point to them. untrackedObjects_ holds the
// duplicates, which the id cache cannot reach. Handles may already be empty, so each is tested.
void ProvinceSceneScript::ClearMap() {
    const auto destroyAll = [](auto& objects) {
        for (auto& ref : objects) {
            if (auto* object = ref.Get()) {
                engine::Object::Destroy(object);
            }
        }
        objects.clear();
    };
    for (auto& [id, object] : provinceObjectsCache) {
        if (auto* script = object.Get()) {
            engine::Object::Destroy(script->gameObject());
        }
    }
    provinceObjectsCache.clear();
    visibility_.Clear();
    destroyAll(environmentObjects_);
    destroyAll(untrackedObjects_);
    userCastleObject_.Reset();
}

void ProvinceSceneScript::InitItems(const ProvinceView& view) {
    // a second reply redraws the map: nothing of the first may stay behind untracked
    ClearMap();
    // These fields and the map's size must be set before objects are drawn: positions are clamped
    // to the container's size, shifts come from provinceIdSeedValue and pixelPerPoint, and the
    // user's castle is recognised by userCastlePoint.
    pixelPerPoint = Clamped(view.pixelsPerPoint, MAX_PIXELS_PER_POINT, "pixels per point");
    userCastlePoint = view.userCastlePoint;
    provinceIdSeedValue = SeedFromProvinceId(view.provinceId);
    const Point size{Clamped(view.provinceSize.x, MAX_PROVINCE_POINTS, "width"),
                     Clamped(view.provinceSize.y, MAX_PROVINCE_POINTS, "height")};
    SetDimentions(size.x, size.y, pixelPerPoint);
    const size_t count = std::min(view.userObjects.size(), maxObjectsPerList);
    if (count < view.userObjects.size()) {
        engine::Log::Error("Province list of " + std::to_string(view.userObjects.size()) +
                           " objects; drawing the first " + std::to_string(count));
    }
    for (size_t i = 0; i < count; ++i) {
        InstantiateProvinceObject(view.userObjects[i]);
    }
    if (cacheAvailable && cachedEnvironment && cachedEnvironment->provinceId == view.provinceId) {
        // Copied because SetEnvironment overwrites cachedEnvironment while it still reads its
        // argument.
        const ProvinceEnvironmentView cached = *cachedEnvironment;
        SetEnvironment(cached, false);
    } else {
        WorldBuffer::GetProvinceEnvironment();
    }
    if (userCastlePoint) {
        if (auto* camera = cameraScript.Get()) {
            // The map's corner lies at minus half its size, so the castle's point is added to
            // that: 100 pixels per point, a width of 10 points and an x of 300 give -500 + 300 =
            // -200.
            const float x = float((-(pixelPerPoint * size.x)) / 2) + float(userCastlePoint->x);
            const float y = float((-(pixelPerPoint * size.y)) / 2) + float(userCastlePoint->y);
            camera->SetCameraPosition(x, y, true);
        }
    }
    WorldBuffer::GetProvincePreloadInfo();
    WorldBuffer::GetProvinceMovingArmies();
}

// Replaces only the decorations; the other objects stay. save is false when the view came from the
// cache file, which already holds it.
void ProvinceSceneScript::SetEnvironment(const ProvinceEnvironmentView& view, bool save) {
    for (auto& ref : environmentObjects_) {
        if (auto* object = ref.Get()) {
            engine::Object::Destroy(object);
        }
    }
    environmentObjects_.clear();
    cachedEnvironment = view;
    const size_t count = std::min(view.environmentObjects.size(), maxObjectsPerList);
    if (count < view.environmentObjects.size()) {
        engine::Log::Error("Decoration list of " + std::to_string(view.environmentObjects.size()) +
                           " objects; drawing the first " + std::to_string(count));
    }
    for (size_t i = 0; i < count; ++i) {
        InstantiateProvinceObject(view.environmentObjects[i]);
    }
    if (save && !DataScript::SaveData(CACHE_FILE, view)) {
        engine::Log::Warning("The province's decoration was not saved");
    }
}

// Returns null for an unknown type or when the template fails. Without input it makes a decoration
// at a random position within half the parent's size on either side of zero; the clamp below would
// pull negative coordinates to 0, so it applies to given views alone.
ProvinceObjectScript* ProvinceSceneScript::InstantiateProvinceObject(const std::optional<ProvinceObjectView>& input) {
    ProvinceObjectView data;
    if (input) {
        data = *input;
    } else {
        const engine::Vec2 size = parentRT ? parentRT->sizeDelta() : engine::Vec2{};
        data.type = PROVINCE_OBJECT_TYPE::ENVIRONMENT;
        data.position = {static_cast<std::int32_t>(AnimationRandom::Range(-size.x / 2, size.x / 2)),
                         static_cast<std::int32_t>(AnimationRandom::Range(-size.y / 2, size.y / 2))};
    }
    if (!KnownType(data.type)) {
        engine::Log::Error("Unknown map object type " + std::to_string(static_cast<int>(data.type)) +
                           " for id " + std::to_string(data.id) + "; skipped");
        return nullptr;
    }
    const engine::Vec2 mapSize = GetParentContainerSize();
    const Point inside{std::clamp(data.position.x, 0, static_cast<std::int32_t>(mapSize.x)),
                       std::clamp(data.position.y, 0, static_cast<std::int32_t>(mapSize.y))};
    if (input && !(inside == data.position)) {
        engine::Log::Warning("Map object " + std::to_string(data.id) + " at " + data.position.ToString() +
                             " is outside the province; placed at " + inside.ToString());
        data.position = inside;
    }
    ProvinceObjectScript* script = CreateMapObject();
    if (script == nullptr) {
        return nullptr;
    }
    // Decorations take no random shift and no entry in the id cache; they are kept in
    // environmentObjects_, so SetEnvironment can replace them.
    if (data.type == PROVINCE_OBJECT_TYPE::ENVIRONMENT) {
        script->InitItems(data, 0.0f, 0.0f, false);
        environmentObjects_.emplace_back(script->gameObject());
        visibility_.Add(script->gameObject(), script->GetObjectLocalPosition());
        return script;
    }
    // The seed uses the position before the shift, and the castle test below compares that same
    // unshifted point.
    const Point shift = GetRandomDelta(GetRandomSeedValue(data.position));
    script->InitItems(data, float(shift.x), float(shift.y), false);
    // Comes after InitItems, since the object's place is set there.
    visibility_.Add(script->gameObject(), script->GetObjectLocalPosition());
    if (data.isWorldShieldEnabled) {
        script->OnProtectionStateChanged(true);
    }
    if (userCastlePoint && *userCastlePoint == data.position) {
        userCastleObject_ = script;
        if (onUserCastleDrawn) {
            onUserCastleDrawn(*script);
        }
    }
    // The first object with an id keeps it; later ones are drawn but cannot be found by id. An
    // entry whose script is gone is simply replaced.
    if (auto found = provinceObjectsCache.find(data.id); found != provinceObjectsCache.end() && found->second) {
        engine::Log::Error("DUPLICATE: data id: " + std::to_string(data.id));
        untrackedObjects_.emplace_back(script->gameObject());
    } else {
        provinceObjectsCache[data.id] = script;
    }
    return script;
}

// A null parent means container, or this object if there is none. An instance without the script
// is destroyed again, so no half-made object stays in the scene.
ProvinceObjectScript* ProvinceSceneScript::CreateMapObject(engine::SceneObject* parent) {
    if (!objPrefab) {
        engine::Log::Error("No map object template");
        return nullptr;
    }
    if (parent == nullptr) {
        parent = container ? container->gameObject() : gameObject();
    }
    auto* object = engine::TemplateLoader::Instantiate(*objPrefab, parent);
    auto* script = object != nullptr ? object->GetComponent<ProvinceObjectScript>() : nullptr;
    if (script == nullptr) {
        engine::Log::Error("The map object template has no ProvinceObjectScript");
        if (object != nullptr) {
            engine::Object::Destroy(object);
        }
    }
    return script;
}

// Null means either an unknown id or an object that has since been destroyed, so callers test once
// for both.
ProvinceObjectScript* ProvinceSceneScript::GetMapObject(std::int64_t id) const {
    const auto found = provinceObjectsCache.find(id);
    return found != provinceObjectsCache.end() ? found->second.Get() : nullptr;
}

engine::Vec3 ProvinceSceneScript::MapToWorld(Point point) const {
    const engine::Vec3 local{float(point.x), float(point.y), 0.0f};
    return container ? container->gameObject()->transform().TransformPoint(local) : local;
}

void ProvinceSceneScript::RemoveMapObject(const ProvinceObjectView& view) {
    const auto found = provinceObjectsCache.find(view.id);
    if (found == provinceObjectsCache.end()) {
        return;
    }
    if (auto* script = found->second.Get()) {
        engine::Object::Destroy(script->gameObject());
    }
    provinceObjectsCache.erase(found);
}

// The wish goes to visibility_ rather than to the object's own active flag, because visibility_
// also takes the camera's view into account.
void ProvinceSceneScript::SetObjectActive(std::int64_t objectId, bool active) {
    if (auto* script = GetMapObject(objectId)) {
        visibility_.SetWanted(script->gameObject(), active);
    }
}

// While the object's id is in battleAnimationsIdCache the change waits until it leaves; otherwise
// it applies at once. Unknown ids are ignored.
void ProvinceSceneScript::ProtectionStateChanged(const ProvinceObjectProtectionView& view) {
    if (GetMapObject(view.objectId) == nullptr) {
        return;
    }
    if (std::find(battleAnimationsIdCache.begin(), battleAnimationsIdCache.end(), view.objectId) !=
        battleAnimationsIdCache.end()) {
        StartTask(WaitBattleThenProtect(view.objectId, view.protectionEnabled));
        return;
    }
    ApplyProtection(view.objectId, view.protectionEnabled);
}

engine::Task ProvinceSceneScript::WaitBattleThenProtect(std::int64_t objectId, bool enabled) {
    while (std::find(battleAnimationsIdCache.begin(), battleAnimationsIdCache.end(), objectId) !=
           battleAnimationsIdCache.end()) {
        co_await engine::EndOfFrame{};
    }
    // Looked up by id again, since the object may have been removed during the wait.
    ApplyProtection(objectId, enabled);
}

void ProvinceSceneScript::ApplyProtection(std::int64_t objectId, bool enabled) {
    if (auto* script = GetMapObject(objectId)) {
        script->OnProtectionStateChanged(enabled);
    }
}

void ProvinceSceneScript::UserInSandbox(bool sandbox) {
    if (sandbox) {
        SceneExtension::Load(SCENE::WORLD());
    }
}

void ProvinceSceneScript::PreloadResources(const std::vector<std::string>& urls) {
    auto* atlases = SpriteAtlasManager::Instance;
    if (atlases == nullptr || urls.empty()) {
        StartReadyTask();
        return;
    }
    preloadedBundles = urls;
    // The full count is set before the first request, because a refused one is subtracted inside
    // the loop. With 3 addresses and one refused, 2 answers remain to wait for.
    expectedPreloadCount = static_cast<std::int32_t>(urls.size());
    // An answer may come after this scene is gone, so the callback holds a weak handle.
    const engine::Ref<ProvinceSceneScript> self(this);
    for (const auto& url : urls) {
        const bool requested = atlases->GetAssetsFromAtlas(url, [self](SpriteAtlasManager::Sprites) {
            if (auto* me = self.Get()) {
                me->OnAtlasPreloaded();
            }
        });
        // a refused address never answers: it counts as loaded, or the scene would never be ready
        if (!requested) {
            OnAtlasPreloaded();
        }
    }
}

void ProvinceSceneScript::OnAtlasPreloaded() {
    --expectedPreloadCount;
    if (expectedPreloadCount <= 0) {
        StartReadyTask();
    }
}

void ProvinceSceneScript::StartReadyTask() {
    if (firstInit) {
        StartTask(ReadyTask());
    }
}

engine::Task ProvinceSceneScript::ReadyTask() {
    co_await engine::WaitSeconds{READY_DELAY_SECONDS};
    // Tested again after the delay: ReadyFallback or another ReadyTask may have sent SCENE_LOADED
    // in the meantime.
    if (firstInit) {
        firstInit = false;
        Messenger<>::Broadcast(POPUP_EVENT::SCENE_LOADED);
    }
}

// If this limit passes first, it clears firstInit, and a later preload sends nothing more.
engine::Task ProvinceSceneScript::ReadyFallback() {
    co_await engine::WaitSeconds{READY_FALLBACK_SECONDS};
    if (firstInit) {
        engine::Log::Warning("The province did not arrive in time; the scene is shown as it is");
        firstInit = false;
        Messenger<>::Broadcast(POPUP_EVENT::SCENE_LOADED);
    }
}

// x and y are in points: 10 by 8 at 100 pixels each give a size of 1000 by 800 and a corner of
// (-500, -400), the same offset that InitItems adds for the camera.
void ProvinceSceneScript::SetDimentions(std::int32_t x, std::int32_t y, std::int32_t pixelPerIndex) {
    const engine::Vec2 size{float(x) * float(pixelPerIndex), float(y) * float(pixelPerIndex)};
    const engine::Vec2 corner{-float(x) * float(pixelPerIndex) * 0.5f, -float(y) * float(pixelPerIndex) * 0.5f};
    if (auto* rect = parentRT.Get()) {
        rect->SetSizeDelta(size);
    }
    for (auto* rect : {container.Get(), animContainer.Get()}) {
        if (rect != nullptr) {
            rect->SetSizeDelta(size);
            rect->SetAnchoredPosition(corner);
        }
    }
    visibility_.Resize(size);
    SetCameraData(float(x), float(y));
}

void ProvinceSceneScript::SetCameraData(float, float) {
    if (auto* camera = cameraScript.Get()) {
        camera->SetCameraSizes(CAMERA_MIN_SIZE, CAMERA_DEFAULT_SIZE, CAMERA_MAX_SIZE, true);
    }
}

// Zero without a container, which clamps given positions to (0, 0).
engine::Vec2 ProvinceSceneScript::GetParentContainerSize() const {
    return container ? container->sizeDelta() : engine::Vec2{};
}

// The remainder fits 32 bits before it is doubled with wrapping: 5 gives 10, while 2000000000
// wraps to -294967296.
std::int32_t ProvinceSceneScript::SeedFromProvinceId(std::int64_t provinceId) {
    const auto remainder = static_cast<std::int32_t>(provinceId % 2147483647LL);
    return WrapMul(remainder, 2);
}

// Seed value 10 at (30, 40) gives 10 * 30 * 40 = 12000. No point gives -1, a coordinate of 0 gives
// 0, and a large product may wrap below zero; GetRandomDelta answers these with no shift.
std::int32_t ProvinceSceneScript::GetRandomSeedValue(const std::optional<Point>& point) const {
    if (!point) {
        return -1;
    }
    return WrapMul(WrapMul(provinceIdSeedValue, point->x), point->y);
}

Point ProvinceSceneScript::GetRandomDelta(std::int32_t seed) const {
    if (seed <= 0) {
        return {};
    }
    // At 100 pixels per point m is 20, and each axis gets -20 to 19, as Next excludes max. At 4
    // pixels 0.8 is cut to 0, and the shift is zero.
    const auto m = static_cast<std::int32_t>(static_cast<float>(pixelPerPoint) * 0.2f);
    ProvinceRandom random(seed);
    // x is drawn before y; swapping them would move the objects.
    const std::int32_t dx = random.Next(-m, m);
    const std::int32_t dy = random.Next(-m, m);
    return {dx, dy};
}

Point ProvinceSceneScript::GetRandomDelta(const std::optional<Point>& point) const {
    return GetRandomDelta(GetRandomSeedValue(point));
}
