// The info popup on its real template: title, text, picture, alternating rows, closing and its statistic;
// and the rows of both popups.
#include "BuildingPopupsFixture.hpp"
#include "base/base/BuildingInfoItemScript.hpp"
#include "base/base/BuildingInfoPopupScript.hpp"
#include "base/base/BuildingUpgradeInfoItemScript.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/widgets/SingleActionButton.hpp"

namespace BuildingPopupsTest {
namespace {

// An empty address stands for a view without a picture. The default one is among the sprites that
// the fixture can deliver.
std::shared_ptr<BuildingInfoPopupView> InfoView(std::string url = "ab%files/%common%1#building_hall") {
    auto view = std::make_shared<BuildingInfoPopupView>();
    view->type = POPUP_TYPE::BUILDING;  // as the server sends it
    // The building id and the cell id differ, so the closing statistic with [7] shows which of the
    // two is reported.
    view->buildId = 7;
    view->cellId = 12;
    view->level = 3;
    view->header = "Town hall";
    view->description = "The heart of the stronghold.";
    view->url = std::move(url);
    // Each entry is a name, a value and a change. The middle one has no change, which covers the
    // row with an empty suffix.
    view->infoData = {{"Storage", "5000", "+2500"}, {"Builders", "1", ""}, {"Defence", "120", "+30"}};
    return view;
}

// Gives null when the path does not exist or the object there has no label.
engine::ui::Label* Label(engine::SceneObject* root, const char* path) {
    auto* object = root->Find(path);
    return object ? object->GetComponent<engine::ui::Label>() : nullptr;
}

class BuildingInfoPopupTest : public BuildingPopupsFixture {
protected:
    // Keeps only family 1 with command 1034. TakeSent empties the whole record, so each call
    // covers what was sent since the last one.
    std::vector<Sent> Statistics() {
        std::vector<Sent> out;
        for (const auto& s : TakeSent()) {
            if (s.family == 1 && s.command == 1034) {
                out.push_back(s);
            }
        }
        return out;
    }
};

TEST_F(BuildingInfoPopupTest, ShowsTheBuildingWithRowsAlternatingBrightAndDark) {
    auto* popup = Show<BuildingInfoPopupScript>(InfoView());
    ASSERT_NE(popup, nullptr) << LogText();
    auto* root = popup->gameObject();
    EXPECT_EQ(Label(root, "Window/Title")->text(), "Town hall");
    EXPECT_EQ(Label(root, "Window/Description")->text(), "The heart of the stronghold.");
    // the picture is loaded and the image takes the sprite's size
    EXPECT_EQ(popup->buildingComponent->GetSprite(), sprites->sprites.at("ab%files/%common%1#building_hall"));
    const auto size = engine::ui::RectTransform::Of(popup->buildingComponent->gameObject())->sizeDelta();
    // The size is 64 by 48, unequal on purpose of the check: swapped width and height would fail.
    EXPECT_FLOAT_EQ(size.x, 64.0f);
    EXPECT_FLOAT_EQ(size.y, 48.0f);

    auto* rows = root->Find("Window/Rows");
    ASSERT_EQ(rows->childCount(), 3u);
    // The change is written by the row in every case, so the entry without one still ends in a
    // space and an empty pair of colour tags.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"Storage", "5000 <color=#41b707>+2500</color>"},
        {"Builders", "1 <color=#41b707></color>"},
        {"Defence", "120 <color=#41b707>+30</color>"}};
    for (size_t i = 0; i < 3; ++i) {
        auto* row = rows->GetChild(i)->GetComponent<BuildingInfoItemScript>();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->descriptionText->text(), texts[i].first);
        EXPECT_EQ(row->amountText->text(), texts[i].second);
        // Counting starts at 0, so rows 0 and 2 are bright and row 1 is dark.
        const auto& expected = i % 2 == 0 ? row->brightColor : row->darkColor;
        EXPECT_EQ(row->GetComponent<engine::ui::Image>()->color(), expected) << "row " << i;
    }
    // Without this the loop above would also pass if both colours were the same and nothing
    // alternated.
    EXPECT_NE(rows->GetChild(0)->GetComponent<BuildingInfoItemScript>()->brightColor,
              rows->GetChild(0)->GetComponent<BuildingInfoItemScript>()->darkColor);
}

TEST_F(BuildingInfoPopupTest, ANewViewForTheWindowOnShowReplacesItsRows) {
    auto* popup = Show<BuildingInfoPopupScript>(InfoView());
    ASSERT_NE(popup, nullptr);
    // One row instead of three and no picture address, so the test covers both what must be
    // replaced and what must stay.
    auto next = InfoView("");
    next->infoData = {{"Level", "4", ""}};
    EXPECT_EQ(Show<BuildingInfoPopupScript>(next), popup) << "the same window takes the view";
    auto* rows = popup->gameObject()->Find("Window/Rows");
    // The three rows of the first view must be gone, not merely followed by the new one.
    ASSERT_EQ(rows->childCount(), 1u);
    EXPECT_EQ(rows->GetChild(0)->GetComponent<BuildingInfoItemScript>()->descriptionText->text(), "Level");
    EXPECT_EQ(sprites->requested.size(), 1u) << "no picture address: the picture is left as it is";
    EXPECT_NE(popup->buildingComponent->GetSprite(), nullptr);
}

TEST_F(BuildingInfoPopupTest, EitherButtonClosesAndTheBuildingIsReportedOnce) {
    // The window is opened anew for each button, since the first press has already closed it.
    for (const char* button : {"Window/Close", "Background"}) {
        SCOPED_TRACE(button);
        auto* popup = Show<BuildingInfoPopupScript>(InfoView());
        ASSERT_NE(popup, nullptr);
        // Drops what the opening sent, so the statistic found afterwards belongs to the closing.
        TakeSent();
        popup->gameObject()->Find(button)->GetComponent<SingleActionButton>()->InvokeAction();
        Settle();
        EXPECT_EQ(OnShow<BuildingInfoPopupScript>(), nullptr);
        // INFO_CLOSED with the building id; the queue's own closing statistic is not sent for this kind
        EXPECT_EQ(Statistics(), (std::vector<Sent>{{1, 1034, "[2,[7]]"}}));
    }
}

TEST_F(BuildingInfoPopupTest, UpgradeRowShowsTheNextLevelBesideAnArrowOnlyWhenThereIsOne) {
    // The row is built from its own template without a popup around it, as InitItems is all that
    // is tested here.
    auto* row = engine::TemplateLoader::Instantiate(*library->LoadTemplate("BuildingUpgradeInfoItem"))
                    ->GetComponent<BuildingUpgradeInfoItemScript>();
    ASSERT_NE(row, nullptr);
    // False picks the dark colour and true the bright one. An empty colour string leaves the row's
    // present text colour, here #41b707.
    row->InitItems({"Storage", "5000", "7500"}, false, "");
    EXPECT_EQ(row->amountText->text(), "5000");
    EXPECT_EQ(row->nextLevelText->text(), "<color=#41b707>7500</color>");
    EXPECT_TRUE(row->arrowGO->activeSelf());
    EXPECT_EQ(row->GetComponent<engine::ui::Image>()->color(), row->darkColor);

    // a colour given replaces the row's own, also for later rows of it
    row->InitItems({"Builders", "1", ""}, true, "#FF0000");
    // The arrow depends on the next level's text: an empty one hides it, though the colour tags
    // are still written around nothing.
    EXPECT_FALSE(row->arrowGO->activeSelf());
    EXPECT_EQ(row->nextLevelText->text(), "<color=#FF0000></color>");
    EXPECT_EQ(row->GetComponent<engine::ui::Image>()->color(), row->brightColor);
    row->InitItems({"Defence", "120", "150"}, true, "");
    EXPECT_EQ(row->nextLevelText->text(), "<color=#FF0000>150</color>");
}

}  // namespace
}  // namespace BuildingPopupsTest
