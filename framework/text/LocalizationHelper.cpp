/*
 * Looks up phrases in the localization table and builds building captions from a name, a level and
 * the translated level word.
 */
#include "framework/text/LocalizationHelper.hpp"

#include "engine/platform/Localization.hpp"
#include "framework/text/CompositeFormat.hpp"
#include "framework/text/Utf8.hpp"

const std::string& LocalizationHelper::GetLocalizedText(std::string_view key) {
    return engine::Localization::Instance().Translate(key);
}

std::string LocalizationHelper::GetLocalizedBuildingName(std::string_view name, int level, bool newLine) {
    // Kept in a local because the format arguments only view its characters. The name is inserted
    // as given, without translation.
    const std::string levelWord = Utf8::ToLower(GetLocalizedText(LEVEL));
    return CompositeFormat::Format(newLine ? BUILDING_FORMAT_NEW_LINE : BUILDING_FORMAT, name, level,
                                   levelWord);
}
