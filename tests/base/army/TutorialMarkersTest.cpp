// The tutorial markers of the army windows and the science list, with the real tutorial registry: the
// first trainable row and the first science tile mark their buttons once their pictures have loaded, and
// the tutorial's slider moves the hire popup's amount.
#include "base/army/SingleArmyUnitScript.hpp"
#include "base/army/TrainingScript.hpp"
#include "base/army/TrainingUnit.hpp"
#include "base/science/ScienceBuffer.hpp"
#include "base/science/ScienceComponentTypes.hpp"
#include "base/science/ScienceInfoPopupScript.hpp"
#include "core/bus/Messenger.hpp"
#include "core/state/DataScript.hpp"
#include "framework/tutorial/TutorialComponent.hpp"
#include "framework/tutorial/TutorialManager.hpp"
#include "tests/base/army/ArmyWindowsFixture.hpp"

namespace ArmyTests {
namespace {

class TutorialMarkersTest : public ArmyWindowsFixture {
protected:
    // The tutorial manager has to exist before a window opens, since the markers made with the
    // rows register with its instance and are read back from there. The science types are
    // registered so that the science list can be built from its template.
    void SetUp() override {
        ArmyWindowsFixture::SetUp();
        ScienceComponentTypes::Register();
        managers->AddComponent<Tutorial::TutorialManager>();
    }
    static std::vector<Tutorial::TutorialComponent*> Markers(Tutorial::TUTOR_TYPE type) {
        return Tutorial::TutorialManager::Instance->GetTutorialData(type);
    }
};

TEST_F(TutorialMarkersTest, FirstTrainableRowMarksItsButton) {
    Receive(ARMY_COMMAND::GET_ARMY,
            R"({"type":20,"armyType":0,"trainingUnits":[{"id":7,"url":"u7"},{"id":8,"url":"u8"}]})");
    auto* window = OnShow<Army::TrainingScript>();
    ASSERT_NE(window, nullptr) << LogText();
    const auto markers = Markers(Tutorial::TUTOR_TYPE::MAIN);
    // Two rows are shown but only the first may carry a marker, so the count matters as much as
    // the place.
    ASSERT_EQ(markers.size(), 1u);
    auto* first = window->trainingUnitsContent->children().front()->GetComponent<Army::TrainingUnit>();
    EXPECT_EQ(markers[0]->gameObject(), first->btn->gameObject());
    EXPECT_EQ(markers[0]->eventType, Tutorial::TUTORIAL_EVENT::ON_ARMY_UNIT_TRAINING_SELECTED);
    EXPECT_EQ(markers[0]->objectId, -1);
    EXPECT_TRUE(markers[0]->componentReady);
    // The marker sits on the button, while the object to be copied for the tutorial is the whole
    // row around it.
    EXPECT_EQ(markers[0]->clonePrefabGO.Get(), first->gameObject());
}

TEST_F(TutorialMarkersTest, ARebuiltListMarksItsNewFirstRow) {
    // the old rows are destroyed at the end of the frame, after the new ones were made
    Receive(ARMY_COMMAND::GET_ARMY, R"({"type":20,"armyType":0,"trainingUnits":[{"id":7,"url":"u7"}]})");
    Receive(ARMY_COMMAND::GET_ARMY,
            R"({"type":20,"armyType":0,"trainingUnits":[{"id":9,"url":"u9"},{"id":10,"url":"u10"}]})");
    auto* window = OnShow<Army::TrainingScript>();
    ASSERT_NE(window, nullptr) << LogText();
    // Lets the old row be destroyed, which happens after the new marker was registered. Its
    // removal must not take the new marker along, nor may its own marker stay behind.
    Settle();
    const auto markers = Markers(Tutorial::TUTOR_TYPE::MAIN);
    ASSERT_EQ(markers.size(), 1u);
    auto* first = window->trainingUnitsContent->children().front()->GetComponent<Army::TrainingUnit>();
    // With the old row gone, the first child is the new unit 9 and no longer unit 7.
    EXPECT_EQ(first->unitId, 9);
    EXPECT_EQ(markers[0]->gameObject(), first->btn->gameObject());
}

TEST_F(TutorialMarkersTest, TutorialSliderMovesTheHireAmount) {
    Receive(ARMY_COMMAND::SINGLE_ARMY_UNIT,
            R"({"type":21,"unitId":7,"max":5,"time":1000,"cost":{"stuffs":[]}})");
    auto* popup = OnShow<Army::SingleArmyUnitScript>();
    ASSERT_NE(popup, nullptr) << LogText();
    // The tutorial sends a share of the slider's range and not a count: 0.6 of a maximum of 5
    // makes 3 units.
    Messenger<float>::Broadcast(Tutorial::TUTORIAL_EVENT::ON_SLIDER_VALUE_CHANGED, 0.6F);
    EXPECT_EQ(popup->amount, 3);
    EXPECT_EQ(popup->counter->Text(), "3");
}

// Science markers are kept under a type of their own, so this list is queried apart from that of
// the army rows.
TEST_F(TutorialMarkersTest, FirstScienceTileMarksItsButton) {
    ScienceBuffer science;
    // One tab with two tiles, so that a marker on each tile would show up as a count of 2.
    science.ExecuteCommand(
        13000, R"({"type":23,"startTabType":0,"scienceTabs":[{"tabType":0,"scienceList":[)"
               R"({"scienceId":1,"maxLevel":3,"url":"s1"},{"scienceId":2,"maxLevel":3,"url":"s2"}]}]})");
    Settle();
    auto* list = OnShow<Science::ScienceInfoPopupScript>();
    ASSERT_NE(list, nullptr) << LogText();
    const auto markers = Markers(Tutorial::TUTOR_TYPE::SCIENCE);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->eventType, Tutorial::TUTORIAL_EVENT::ON_SCIENCE_ITEM_SELECTED);
    // Here the marker is on the tile's own object, whereas an army row carries it on a button
    // inside the row.
    EXPECT_EQ(markers[0]->gameObject(), list->scienceItemsContainer->children().front());
    EXPECT_TRUE(markers[0]->componentReady);
    // Takes out the return action that may be stored for the list, so it does not reach into the
    // next test.
    DataScript::GetAction(Science::ScienceInfoPopupScript::RETURN_ACTION, true);
}

}  // namespace
}  // namespace ArmyTests
