/*
 * Covers two widgets that show one of two states: a pair of buttons of which one side is chosen,
 * and an image that swaps between two sprites. The switch is built from a template so that its
 * references are bound as in real use, then driven by clicks and by calls from code. Clicks run
 * the side's action, whereas choosing a side from code does not.
 */
#include "WidgetsFixture.hpp"
#include "engine/templates/Template.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "framework/widgets/SwitchUpperButtonsGroup.hpp"
#include "framework/widgets/TwoStateImage.hpp"
#include "framework/widgets/WidgetComponentTypes.hpp"

namespace {

using SIDE = SwitchUpperButtonsGroup::ACTIVE_BUTTON;

// The switch as a template builds it: two buttons with labels, bound by reference.
class SwitchTest : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        engine::ui::UiComponentTypes::Register();
        WidgetComponentTypes::Register();
        // The "#" references are paths below the root, so the child names must match them. Left
        // spans x 0 to 100 and Right x 200 to 300, both 50 high.
        auto t = engine::Template::Parse("Tabs", R"({"name": "Tabs", "rect": {}, "components": [
            {"type": "SwitchUpperButtonsGroup", "leftBtn": "#Left", "rightBtn": "#Right",
             "leftBtnText": "#Left/Text", "rightBtnText": "#Right/Text"}],
          "children": [
            {"name": "Left", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                      "sizeDelta": [100, 50], "anchoredPosition": [0, 0]},
             "components": [{"type": "UI::Image"}, {"type": "UI::Button"}],
             "children": [{"name": "Text", "rect": {}, "components": [{"type": "UI::Text"}]}]},
            {"name": "Right", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                       "sizeDelta": [100, 50], "anchoredPosition": [200, 0]},
             "components": [{"type": "UI::Image"}, {"type": "UI::Button"}],
             "children": [{"name": "Text", "rect": {}, "components": [{"type": "UI::Text"}]}]}]})");
        ASSERT_TRUE(t);
        auto* root = engine::TemplateLoader::Instantiate(*t, canvasObject);
        ASSERT_TRUE(root);
        auto* rect = engine::ui::RectTransform::Of(root);
        // Anchors at opposite corners with no size delta stretch the root over the canvas. The
        // children's bottom-left anchors then fall on the canvas corner, so (50, 25) hits Left and
        // (250, 25) hits Right.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        group = root->GetComponent<SwitchUpperButtonsGroup>();
        Frame();
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // these pointers without checking them.
        ASSERT_TRUE(group && group->leftBtn && group->rightBtn && group->leftBtnText);
    }
    // The chosen side is the one that cannot be clicked; both flags are checked, so a state with
    // both sides on or both off counts as neither.
    bool LeftChosen() const { return !group->leftBtn->interactable() && group->rightBtn->interactable(); }
    bool RightChosen() const { return group->leftBtn->interactable() && !group->rightBtn->interactable(); }

    SwitchUpperButtonsGroup* group = nullptr;
    int left = 0;
    int right = 0;
};

TEST_F(SwitchTest, InitChoosesTheRightSideWithoutItsActionAndClicksSwitch) {
    // The last argument, true, starts with the right side chosen.
    group->InitButtons([&] { ++left; }, [&] { ++right; }, "Mail", "Reports", true);
    EXPECT_EQ(group->leftBtnText->text(), "Mail");
    EXPECT_EQ(group->rightBtnText->text(), "Reports");
    EXPECT_TRUE(RightChosen());
    EXPECT_EQ(right, 0) << "a side chosen by code does not run its action";

    Click({50, 25});
    EXPECT_TRUE(LeftChosen());
    EXPECT_EQ(left, 1);
    // Left is already chosen, so this click finds a button that is not interactable and the count
    // stays at 1.
    Click({50, 25});
    EXPECT_EQ(left, 1) << "the chosen side is not interactable";
    Click({250, 25});
    EXPECT_TRUE(RightChosen());
    EXPECT_EQ(right, 1);
}

TEST_F(SwitchTest, SetActiveButtonActsOnlyOnAnInteractableSide) {
    group->InitButtons([&] { ++left; }, [&] { ++right; }, "A", "B", false);
    group->SetActiveButton(SIDE::LEFT);
    EXPECT_TRUE(LeftChosen());
    // Now both sides are off. Had the next call acted, it would have made the left button
    // interactable again, so its staying off shows that nothing changed.
    group->rightBtn->SetInteractable(false);
    group->SetActiveButton(SIDE::RIGHT);
    EXPECT_FALSE(group->leftBtn->interactable()) << "a side that is not interactable is not chosen";
    group->SetActiveButton(static_cast<SIDE>(7));
    // The sum covers every call above, the one with the cast value 7 included: none of them may
    // run an action.
    EXPECT_EQ(left + right, 0);
}

// Uses the base fixture directly, since the image needs no template.
TEST_F(WidgetsFixture, TwoStateImageShowsOneOfItsSprites) {
    auto* image = Control<TwoStateImage>("Star", {0, 0, 10, 10});
    auto on = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(2, 2, "on"));
    auto off = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(2, 2, "off"));
    image->ActiveSprite = on;
    image->InActiveSprite = off;
    image->SetActive(true);
    auto* shown = image->GetComponent<engine::ui::Image>();
    EXPECT_EQ(shown->sprite(), on) << "the image on the same object is found on first use";
    image->SetActive(false);
    EXPECT_EQ(shown->sprite(), off);
    // The three-argument form brings its own pair, active sprite first; with the two swapped, the
    // active state shows "off".
    image->SetActive(true, off, on);
    EXPECT_EQ(shown->sprite(), off);
}

}  // namespace
