#pragma once
// Translation through the localization table for code that has no text component at hand.
#include <string>
#include <string_view>

class LocalizationHelper {
public:
    static constexpr std::string_view BUILDING_PREFIX = "BUILDING_";
    static constexpr std::string_view LEVEL = "GENERAL_LEVEL";
    static constexpr std::string_view BUILDING_FORMAT = "{0} {1} {2}";
    static constexpr std::string_view BUILDING_FORMAT_NEW_LINE = "{0}\n{1} {2}";

    // The phrase of the key in the current language, or the empty text.
    static const std::string& GetLocalizedText(std::string_view key);
    // "Farm 5 level" (the level word translated and in lower case), the name on its own line when asked.
    static std::string GetLocalizedBuildingName(std::string_view name, int level, bool newLine = false);
};
