/*
 * Checks text lookup by key and the building name with its level, against a small table for two
 * languages. The table is one shared instance, so it is reset both before and after each test.
 */
#include "framework/text/LocalizationHelper.hpp"

#include <gtest/gtest.h>

#include "engine/platform/Localization.hpp"

namespace {

class LocalizationHelperTest : public testing::Test {
protected:
    void SetUp() override {
        auto& table = engine::Localization::Instance();
        table.Reset();
        ASSERT_TRUE(table.LoadFromText(R"({"EN": {"GENERAL_LEVEL": "LeVeL", "GENERAL_OK": "OK"},
                                          "RU": {"GENERAL_LEVEL": "УРОВЕНЬ Ёлки"}})"));
    }
    void TearDown() override { engine::Localization::Instance().Reset(); }
};

TEST_F(LocalizationHelperTest, GetLocalizedTextFollowsTheLanguage) {
    EXPECT_EQ(LocalizationHelper::GetLocalizedText("GENERAL_OK"), "OK");
    engine::Localization::Instance().SetLanguage("Russian");
    // The Russian part has no such key, and the result is empty rather than the English "OK".
    EXPECT_EQ(LocalizationHelper::GetLocalizedText("GENERAL_OK"), "");
}

TEST_F(LocalizationHelperTest, BuildingNameHasTheLevelWordInLowerCase) {
    EXPECT_EQ(LocalizationHelper::GetLocalizedBuildingName("Farm", 5), "Farm 5 level");
    EXPECT_EQ(LocalizationHelper::GetLocalizedBuildingName("Farm", 5, true), "Farm\n5 level");
    engine::Localization::Instance().SetLanguage("RU");
    // Lower case has to work for Cyrillic too, including "Ё", which lies outside the main run of
    // letters in Unicode.
    EXPECT_EQ(LocalizationHelper::GetLocalizedBuildingName("Ферма", 12), "Ферма 12 уровень ёлки");
}

}  // namespace
