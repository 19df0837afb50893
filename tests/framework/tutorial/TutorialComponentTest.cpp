/*
 * Checks how TutorialComponent markers enter and leave the lists that TutorialManager keeps for
 * each TUTOR_TYPE, and what a click on a marker does. A marker gets its fields first and then
 * Init, which registers it with the current manager; readiness is a separate step unless
 * initFormAwake is set. A click counts only while the manager says a tutorial is running: it then
 * broadcasts TUTORIAL_STEP and runs the button's action. The manager must therefore exist before
 * the markers do.
 */
#include "core/bus/Messenger.hpp"
#include "engine/log/Log.hpp"
#include "framework/tutorial/TutorialComponent.hpp"
#include "framework/tutorial/TutorialManager.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "tests/framework/widgets/WidgetsFixture.hpp"

#include <gtest/gtest.h>

#include <vector>

using Tutorial::TUTOR_TYPE;
using Tutorial::TUTORIAL_EVENT;
using Tutorial::TutorialComponent;
using Tutorial::TutorialManager;

namespace {

class TutorialComponentTest : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        manager = engine::SceneObject::Create("Tutorials")->AddComponent<TutorialManager>();
        Frame();
    }
    // The object is already active, so the marker wakes inside AddComponent, before its fields are
    // set. Init is called by hand afterwards so that it registers under the right type.
    TutorialComponent* Marker(engine::SceneObject* on, TUTOR_TYPE type, int32_t id) {
        auto* marker = on->AddComponent<TutorialComponent>();
        marker->tutorialType = type;
        marker->eventType = TUTORIAL_EVENT::ON_CELL_CLICKED;
        marker->objectId = id;
        marker->Init();
        return marker;
    }
    // Owned by its scene object; a test that destroys that object must not use this pointer again.
    TutorialManager* manager = nullptr;
};

TEST_F(TutorialComponentTest, MarkersJoinTheRegistryOfTheirKindAndLeaveItWhenDestroyed) {
    auto* button = Control<SingleActionButton>("Cell", {0, 0, 100, 100});
    auto* a = Marker(button->gameObject(), TUTOR_TYPE::MAIN, 3);
    auto* plain = Rect(canvasObject, "Plain", {0, 0, 10, 10})->gameObject();
    auto* b = Marker(plain, TUTOR_TYPE::MAIN, 4);
    // A second marker on the same object, but of another kind: it must not show up in the MAIN
    // list.
    Marker(plain, TUTOR_TYPE::WALL, 5);
    // The list keeps the order of registration.
    EXPECT_EQ(manager->GetTutorialData(TUTOR_TYPE::MAIN), (std::vector<TutorialComponent*>{a, b}));
    EXPECT_EQ(manager->GetTutorialData(TUTOR_TYPE::VIP).size(), 0u);
    // The component type comes from what sits on the object: a button gives UI_BUTTON, a bare
    // rectangle UNKNOWN.
    EXPECT_EQ(a->componentType, TutorialComponent::COMPONENT_TYPE::UI_BUTTON);
    EXPECT_EQ(b->componentType, TutorialComponent::COMPONENT_TYPE::UNKNOWN);
    // Init registers the marker but does not make it ready.
    EXPECT_FALSE(a->componentReady);
    a->SetComponentReady();
    EXPECT_TRUE(a->componentReady);

    engine::Object::Destroy(button->gameObject());
    // The removal is checked after a frame, when the destroyed object is gone; from here on a must
    // not be dereferenced.
    Frame();
    EXPECT_EQ(manager->GetTutorialData(TUTOR_TYPE::MAIN), (std::vector<TutorialComponent*>{b}));
}

TEST_F(TutorialComponentTest, WithoutAManagerAMarkerStaysUnregistered) {
    engine::Object::Destroy(manager->gameObject());
    Frame();
    ASSERT_EQ(TutorialManager::Instance, nullptr);
    auto* button = Control<SingleActionButton>("Cell", {0, 0, 100, 100});
    auto* marker = Marker(button->gameObject(), TUTOR_TYPE::MAIN, 1);
    // The object does carry a button, yet its type stays UNKNOWN: with no manager, Init does not
    // get as far as finding it.
    EXPECT_EQ(marker->componentType, TutorialComponent::COMPONENT_TYPE::UNKNOWN);
    // a manager that comes later does not know it
    auto* later = engine::SceneObject::Create("Later")->AddComponent<TutorialManager>();
    EXPECT_TRUE(later->GetTutorialData(TUTOR_TYPE::MAIN).empty());
}

TEST_F(TutorialComponentTest, ATappedHighlightTellsTheTutorialThenActsOnceWithoutASecondClick) {
    auto* button = Control<SingleActionButton>("Cell", {0, 0, 100, 100});
    int actions = 0;
    button->SetOnClick([&] { ++actions; });
    auto* marker = Marker(button->gameObject(), TUTOR_TYPE::MAIN, 3);
    std::vector<TutorialComponent*> steps;
    Messenger<TutorialComponent*>::AddListener(
        TUTORIAL_EVENT::TUTORIAL_STEP, [&](TutorialComponent* c) { steps.push_back(c); }, canvasObject);

    marker->OnClicked();  // no tutorial running: nothing
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(actions, 0);

    // This flag is what lets a click through; the same call just above had no effect.
    manager->SetTutorialProcessed(true);
    marker->OnClicked();
    EXPECT_EQ(steps, (std::vector<TutorialComponent*>{marker}));
    EXPECT_EQ(actions, 1);
    Frame();
    // The action ran once and no click sound was counted, so the marker does not go through an
    // ordinary button click.
    EXPECT_EQ(ClickSounds(), 0u);
}

TEST_F(TutorialComponentTest, TemplateMarkersRegisterAndAreReadyAtOnce) {
    // what a template with initFormAwake does: the field is set before the component wakes
    auto* other = engine::SceneObject::Create("Other", canvasObject);
    // Inside the batch the new component does not wake yet, which leaves time to set its fields.
    // It wakes when the batch ends and then registers with neither Init nor SetComponentReady
    // called here.
    engine::Runtime::BeginActivationBatch();
    auto* early = other->AddComponent<TutorialComponent>();
    early->tutorialType = TUTOR_TYPE::SCIENCE;
    early->initFormAwake = true;
    engine::Runtime::EndActivationBatch();
    EXPECT_TRUE(early->componentReady);
    EXPECT_EQ(manager->GetTutorialData(TUTOR_TYPE::SCIENCE), (std::vector<TutorialComponent*>{early}));
}

}  // namespace
