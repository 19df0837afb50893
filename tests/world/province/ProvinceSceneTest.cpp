// The province scene's controller: map sizing, the seeded shift with values worked out by hand, the object
// table, the decoration cache file, shields, bad input and the ready signal.
#include "framework/camera/MainCameraScript.hpp"
#include "tests/world/province/ProvinceTestSupport.hpp"

namespace {

using namespace provincetest;
namespace fs = std::filesystem;

using ProvinceSceneTest = provincetest::ProvinceSceneFixture;

// Plays the server's side of the province scene: Build starts the scene, and Receive, Preload,
// Protect and Remove hand the controller its replies. The tests then check the requests it sent,
// the size of the map, the objects it drew and tracks by id, and its ready signal. Build comes
// first in each test, except that a cache file has to exist before it. Drawing and removal show at
// once in some checks, while others need a frame or some seconds first.
TEST_F(ProvinceSceneTest, StartsOnAPlaceholderMapAndAsksForTheProvinceThenTheSandboxState) {
    Build();
    EXPECT_EQ(sent.Take(), (std::vector<std::pair<int, int>>{GET_PROVINCE, SANDBOX, {1, 1031}}));
    EXPECT_EQ(controller->parentRT->sizeDelta(), (engine::Vec2{6000, 6000}));
    EXPECT_EQ(controller->container->anchoredPosition(), (engine::Vec2{-3000, -3000}));
    EXPECT_EQ(controller->animContainer->sizeDelta(), (engine::Vec2{6000, 6000}));
}

TEST_F(ProvinceSceneTest, TheProvinceSizesTheMapAndThenAsksForDecorationPreloadAndMarches) {
    Build();
    // Taking the requests also empties the list, so the last check sees only what the province
    // reply caused.
    sent.Take();
    Receive(Province(4217, 150, {20, 12}));
    // The size is points times pixels per point, 20 * 150 by 12 * 150. The container is moved back
    // by half of that, which centres it.
    EXPECT_EQ(controller->container->sizeDelta(), (engine::Vec2{3000, 1800}));
    EXPECT_EQ(controller->container->anchoredPosition(), (engine::Vec2{-1500, -900}));
    EXPECT_EQ(controller->parentRT->sizeDelta(), (engine::Vec2{3000, 1800}));
    EXPECT_EQ(sent.Take(), (std::vector<std::pair<int, int>>{GET_ENVIRONMENT, PRELOAD, MOVING}));
}

TEST_F(ProvinceSceneTest, TheCameraTakesTheMapsZoomAndReturnsToThePlayersCastle) {
    Build();
    auto* camera = engine::SceneObject::Create("Camera")->AddComponent<MainCameraScript>();
    // The camera is attached before the reply, because the reply is what sets its zoom and
    // position.
    controller->cameraScript = camera;
    auto view = Province(5, 15, {7, 9});
    view.userCastlePoint = Point{60, 70};
    view.userObjects = {Object(1, PROVINCE_OBJECT_TYPE::CASTLE, {60, 70})};
    std::vector<ProvinceObjectScript*> pointed;
    controller->onUserCastleDrawn = [&](ProvinceObjectScript& castle) { pointed.push_back(&castle); };
    Receive(view);
    EXPECT_EQ(camera->minSize, 265);
    EXPECT_EQ(camera->defaultSize, 500);
    EXPECT_EQ(camera->maxSize, 800);
    // -(15 * 7) / 2 truncates to -52, -(15 * 9) / 2 to -67
    EXPECT_EQ(camera->savedPosition, (engine::Vec2{8, 3}));
    EXPECT_EQ(pointed, (std::vector<ProvinceObjectScript*>{controller->GetMapObject(1)}));
    EXPECT_EQ(controller->GetUserCastleObject(), controller->GetMapObject(1));
}

// The seed is the doubled province id times x times y in 32 bits, and a shift is drawn only when
// it is above zero. At {0, 900} the product is 0, and id -4217 at {10, 10} gives -8434 * 100 =
// -843400, so both stay in place.
struct ShiftCase {
    std::int64_t provinceId;
    std::int32_t pixelsPerPoint;
    Point position;
    std::int32_t seedValue;  // of the province id
    Point drawnAt;           // position plus shift
};

// Worked out by hand from the algorithm, in 32-bit arithmetic.
const ShiftCase SHIFTS[] = {
    // 4217 doubled is 8434; 8434 * 30 * 40 = 10120800: draws (1, 1) in [-2, 1]
    {4217, 10, {30, 40}, 8434, {31, 41}},
    {12, 10, {1, 1}, 24, {0, 2}},
    {1, 300, {1, 1}, 2, {33, -11}},
    // 8434 * 1500 * 1350 wraps to -101019184: no shift
    {4217, 150, {1500, 1350}, 8434, {1500, 1350}},
    // 1500000000 doubled wraps to -1294967296; times 3 wraps back to 410065408: shift (-7, 18)
    {1500000000, 100, {3, 1}, -1294967296, {-4, 19}},
    {1500000000, 100, {1, 1}, -1294967296, {1, 1}},
    // the remainder of 1234567890123 by 2147483647 is 911336588; doubled it wraps to -470413806
    {1234567890123, 150, {700, 900}, -470413806, {690, 909}},
    // pixels per point below 5: no room to shift
    {4217, 4, {50, 50}, 8434, {50, 50}},
    {2147483647, 150, {500, 500}, 0, {500, 500}},
    {0, 150, {500, 500}, 0, {500, 500}},
    {4217, 150, {0, 900}, 8434, {0, 900}},
    {-4217, 150, {10, 10}, -8434, {10, 10}},
};

TEST_F(ProvinceSceneTest, ObjectsAreShiftedBySeedsOfTheProvinceIdAndTheirPosition) {
    Build();
    for (const auto& c : SHIFTS) {
        auto view = Province(c.provinceId, c.pixelsPerPoint);
        view.userObjects = {Object(7, PROVINCE_OBJECT_TYPE::CASTLE, c.position)};
        // Each reply clears the map, so id 7 is free again for the next row and the lookup finds
        // the new castle.
        Receive(view);
        EXPECT_EQ(controller->provinceIdSeedValue, c.seedValue) << c.provinceId;
        auto* object = controller->GetMapObject(7);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetObjectLocalPosition(), (engine::Vec2{float(c.drawnAt.x), float(c.drawnAt.y)}))
            << c.provinceId << " " << c.position.ToString();
    }
    // decoration is never shifted
    controller->pixelPerPoint = 300;
    controller->provinceIdSeedValue = 2;
    // The values just set are those of the third row, where an object at {1, 1} moves to {33,
    // -11}. Decoration staying at {1, 1} therefore shows that its type exempts it and not a lack
    // of room.
    auto* decoration =
        controller->InstantiateProvinceObject(Object(-1, PROVINCE_OBJECT_TYPE::ENVIRONMENT, {1, 1}));
    EXPECT_EQ(decoration->GetObjectLocalPosition(), (engine::Vec2{1, 1}));
    // Without a province id the seed value is negative, so positions inside the map are not
    // shifted.
    EXPECT_EQ(controller->GetRandomSeedValue(std::nullopt), -1);
}

TEST_F(ProvinceSceneTest, DuplicateIdsAreBothDrawnButOnlyTheFirstIsTrackedAndRemoved) {
    Build();
    auto view = Province(5);
    view.userObjects = {Object(9, PROVINCE_OBJECT_TYPE::CASTLE, {100, 100}),
                        Object(9, PROVINCE_OBJECT_TYPE::FARM, {300, 300})};
    Receive(view);
    // The second object is logged but still drawn, and the id keeps pointing to the castle that
    // came first.
    EXPECT_EQ(log.Count("DUPLICATE: data id: 9"), 1);
    EXPECT_EQ(DrawnObjects(), 2u);
    EXPECT_EQ(controller->GetMapObject(9)->GetObjectType(), PROVINCE_OBJECT_TYPE::CASTLE);
    // This takes the castle out of both the map and the table. The farm was never tracked, so the
    // same id cannot reach it a second time.
    Remove(9);
    Remove(9);  // unknown by now: ignored
    // The frame lets the destruction finish, so that the children counted next no longer include
    // the castle.
    Frame();
    ASSERT_EQ(DrawnObjects(), 1u);
    EXPECT_EQ(controller->container->gameObject()->GetChild(0)->GetComponent<ProvinceObjectScript>()->GetObjectType(),
              PROVINCE_OBJECT_TYPE::FARM);
}

TEST_F(ProvinceSceneTest, ASecondProvinceReplyClearsTheMapBeforeDrawing) {
    Build();
    auto view = Province(5);
    view.userObjects = {Object(1, PROVINCE_OBJECT_TYPE::CASTLE, {100, 100}),
                        Object(1, PROVINCE_OBJECT_TYPE::CASTLE, {200, 100}),
                        Object(2, PROVINCE_OBJECT_TYPE::STRIKE, {300, 100})};
    Receive(view);
    Receive(Decoration(5, 4));
    // Three objects and four pieces of decoration, the untracked duplicate included.
    EXPECT_EQ(DrawnObjects(), 7u);
    view.userObjects = {Object(3, PROVINCE_OBJECT_TYPE::FARM, {100, 300})};
    Receive(view);
    Receive(Decoration(5, 4));
    Frame();
    // One farm and four new trees. Clearing by the id table alone would leave the duplicate of id
    // 1 behind and give a higher count.
    EXPECT_EQ(DrawnObjects(), 5u);
    EXPECT_EQ(controller->GetMapObject(1), nullptr);
    EXPECT_NE(controller->GetMapObject(3), nullptr);
}

// A file is used only if it can be read, holds this province with a non-negative id and lists at
// least one object; otherwise the server is asked. Only a file that cannot be parsed is deleted at
// once. The others stay until the reply replaces them.
struct CacheCase {
    const char* name;
    std::string fileBefore;  // empty: no file
    std::int64_t province;
    bool requested;
    bool deletedBeforeReply;
};

const CacheCase CACHES[] = {
    {"no file", "", 13, true, false},
    {"another province", R"({"provinceId": 12, "environmentObjects": [{"type": 4, "position": {"x": 5, "y": 5}}]})",
     13, true, false},
    {"empty list", R"({"provinceId": 13, "environmentObjects": []})", 13, true, false},
    {"negative province", R"({"provinceId": -1, "environmentObjects": [{"type": 4}]})", -1, true, false},
    {"truncated", R"({"provinceId": 13, "environmentObjects": [{"type": 4, "posi)", 13, true, true},
    {"this province", R"({"provinceId": 13, "environmentObjects": [{"type": 4, "position": {"x": 5, "y": 5}}]})",
     13, false, false},
};

class ProvinceCacheTest : public ProvinceSceneTest, public testing::WithParamInterface<CacheCase> {};

TEST_P(ProvinceCacheTest, DecorationComesFromTheCacheFileOnlyWhenItHoldsThisProvince) {
    const auto& c = GetParam();
    if (!c.fileBefore.empty()) {
        // The file has to be in place before the scene starts, as one saved by an earlier visit
        // would be.
        WriteCache(c.fileBefore);
    }
    Build();
    Receive(Province(c.province));
    EXPECT_EQ(Asked(GET_ENVIRONMENT), c.requested);
    // With no file there is nothing to find, and a truncated one is already gone at this point; in
    // the other cases the old file is still there, even if it was not used.
    EXPECT_EQ(!fs::exists(CacheFile()), c.fileBefore.empty() || c.deletedBeforeReply);
    if (c.requested) {
        Receive(Decoration(c.province, 3));
        EXPECT_EQ(controller->environmentObjectCount(), 3u);
        // The reply is drawn and also saved under the current province id, replacing a file that
        // belonged to another province.
        auto saved = engine::PersistentData::ReadFile(CacheFile().string());
        ASSERT_TRUE(saved);
        EXPECT_NE(saved->find("\"provinceId\":" + std::to_string(c.province)), std::string::npos) << *saved;
    } else {
        // The one object in the file is drawn without any reply from the server.
        EXPECT_EQ(controller->environmentObjectCount(), 1u);
        EXPECT_EQ(CacheText(), c.fileBefore);  // only a server reply rewrites the file
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ProvinceCacheTest, testing::ValuesIn(CACHES),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // Test names may hold only letters, digits and underscores, so
                             // "another province" is listed as another_province.
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(ProvinceSceneTest, ShieldsFollowProtectionChangesAndWaitForTheDefendersBattle) {
    Build();
    auto view = Province(5);
    view.userObjects = {Object(1, PROVINCE_OBJECT_TYPE::CASTLE, {100, 100}),
                        Object(2, PROVINCE_OBJECT_TYPE::CASTLE, {900, 900})};
    view.userObjects[0].isWorldShieldEnabled = true;
    view.userObjects[0].domePositionDelta = Point{4, 12};
    Receive(view);
    auto* shielded = controller->GetMapObject(1);
    auto* other = controller->GetMapObject(2);
    ASSERT_EQ(Shields(shielded), 1);
    EXPECT_EQ(engine::ui::RectTransform::Find(shielded->shieldGO.Get())->anchoredPosition(), (engine::Vec2{4, 12}));
    // Protection reported again must not put a second shield over the first.
    Protect(1, true);
    EXPECT_EQ(Shields(shielded), 1);
    Protect(1, false);
    EXPECT_EQ(Shields(shielded), 0);
    Protect(404, true);  // unknown: ignored

    // The castle is entered as taking part in a battle. As long as its id is listed the shield
    // waits, here for half a second, and it is not dropped.
    controller->battleAnimationsIdCache.push_back(2);
    Protect(2, true);
    RunSeconds(0.5);
    EXPECT_EQ(Shields(other), 0);
    controller->battleAnimationsIdCache.clear();
    // One frame after the list is emptied the waiting shield appears, without a second protection
    // message.
    Frame();
    EXPECT_EQ(Shields(other), 1);
}

// A size or scale below 1 is replaced by 1. The usual province is 20 by 20 points at 150 pixels,
// so width 0 gives 1 * 150 = 150 by 3000, and 0 pixels per point gives 20 by 20.
struct BadProvince {
    const char* name;
    // Changes one thing in a valid record. The lambdas in the table capture nothing, which is what
    // lets them convert to a plain function pointer.
    void (*spoil)(ProvinceView&);
    const char* logged;
    engine::Vec2 mapSize;
    size_t drawn;
};

const BadProvince BAD[] = {
    {"zero size", [](ProvinceView& v) { v.provinceSize = {0, 20}; }, "Province width 0 is out of range", {150, 3000}, 2},
    {"negative size", [](ProvinceView& v) { v.provinceSize = {20, -3}; }, "Province height -3", {3000, 150}, 2},
    {"zero pixels", [](ProvinceView& v) { v.pixelsPerPoint = 0; }, "pixels per point 0", {20, 20}, 2},
    {"unknown type",
     [](ProvinceView& v) { v.userObjects[1].type = static_cast<PROVINCE_OBJECT_TYPE>(9); },
     "Unknown map object type 9 for id 2; skipped", {3000, 3000}, 1},
    {"outside", [](ProvinceView& v) { v.userObjects[1].position = {-50, 99999}; }, "is outside the province",
     {3000, 3000}, 2},
    {"huge list",
     [](ProvinceView& v) {
         // Ten farms on top of the two existing objects make the list of 12 that the log reports.
         for (int i = 0; i < 10; ++i) {
             v.userObjects.push_back(Object(100 + i, PROVINCE_OBJECT_TYPE::FARM, {10 * i, 10}));
         }
     },
     "Province list of 12 objects; drawing the first 5", {3000, 3000}, 5},
};

TEST_F(ProvinceSceneTest, BadProvinceInputIsLoggedClampedOrSkippedAndTheSceneStillBecomesReady) {
    Build();
    // The limit is lowered so that a short list can exceed it; the other rows, with two objects
    // each, stay under it.
    controller->maxObjectsPerList = 5;
    for (const auto& c : BAD) {
        SCOPED_TRACE(c.name);
        auto view = Province(5);
        view.userObjects = {Object(1, PROVINCE_OBJECT_TYPE::CASTLE, {100, 100}),
                            Object(2, PROVINCE_OBJECT_TYPE::FARM, {200, 200})};
        // Each row spoils a new record, so no fault carries over into the next one. The scene
        // itself is kept, which also shows that it recovers after each bad reply.
        c.spoil(view);
        Receive(view);
        Frame();
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(controller->container->sizeDelta(), c.mapSize);
        EXPECT_EQ(DrawnObjects(), c.drawn);
        // Only this row moves an object far away: {-50, 99999} is pulled back to the nearest edge,
        // {0, 3000}.
        if (auto* moved = controller->GetMapObject(2); moved && std::string(c.name) == "outside") {
            // clamped into the map, then shifted by a few pixels at most
            EXPECT_NEAR(moved->GetObjectLocalPosition().x, 0, 30);
            EXPECT_NEAR(moved->GetObjectLocalPosition().y, 3000, 30);
        }
    }
    // After all the bad replies, an empty preload list still has to lead to the ready signal.
    // There is no atlas to wait for, so 1.6 s covers the 1.5 s delay.
    Preload({});
    RunSeconds(1.6);
    EXPECT_EQ(loaded, 1);
}

TEST_F(ProvinceSceneTest, ReadyOneAndAHalfSecondsAfterTheLastAtlasAndOnlyOnce) {
    Build();
    // Answers are held back so that the test decides when each atlas arrives.
    atlases->answerAtOnce = false;
    Receive(Province(5));
    Preload({"a#atlas:one", "a#atlas:two", "a#atlas:three"});
    // All the atlases are asked for at once and in the order of the list, without waiting for the
    // first answer.
    EXPECT_EQ(atlases->asked, (std::vector<std::string>{"a#atlas:one", "a#atlas:two", "a#atlas:three"}));
    atlases->AnswerNext();
    atlases->AnswerNext();
    // Two of three answers and a wait longer than the delay: the countdown may not start before
    // the last atlas is there.
    RunSeconds(2);
    EXPECT_EQ(loaded, 0);
    atlases->AnswerNext();
    // Counted from the third answer, 1.4 s is too early and 1.6 s is past the limit.
    RunSeconds(1.4);
    EXPECT_EQ(loaded, 0);
    RunSeconds(0.2);
    EXPECT_EQ(loaded, 1);
    // A later preload list must not announce the scene a second time.
    Preload({});
    RunSeconds(2);
    EXPECT_EQ(loaded, 1);
}

TEST_F(ProvinceSceneTest, WithoutAnyProvinceTheSceneIsStillShownInTheEnd) {
    Build();
    // No reply is ever sent here. The checks lie half a second before and after the fallback time,
    // so the signal must come from that timer, and the log says why.
    RunSeconds(ProvinceSceneScript::READY_FALLBACK_SECONDS - 0.5);
    EXPECT_EQ(loaded, 0);
    RunSeconds(1);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(log.Contains("The province did not arrive in time"));
}

}  // namespace
