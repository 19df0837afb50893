/*
 * Turns template records into a lookup by full stuff name in two steps: DescribeFields fills the
 * data list, then Awake indexes it into the map that GetStuffSprite searches. Records added to
 * data after Awake are not found.
 */
#include "framework/stuff/StuffImages.hpp"

#include "engine/templates/FieldList.hpp"

void StuffImages::DescribeFields(engine::FieldList<StuffImages>& f) {
    // [{"stuffType": 0, "subType": "ORE", "sprite": "icon_ore"}]
    f.Custom("data", [](StuffImages& c, const boost::json::value& value, engine::FieldContext& context) {
        engine::fields::ForEachRecord(
            value, "{stuffType, subType, sprite}", [&](const boost::json::object& entry) {
                // Made anew for each record, so no value carries over from the one before.
                STUFF_DATA item;
                engine::fields::ReadKey(entry, "stuffType", item.stuffType, context);
                engine::fields::ReadKey(entry, "subType", item.subType, context);
                engine::fields::ReadKey(entry, "sprite", item.sprite, context);
                c.data.push_back(std::move(item));
            });
    });
}

void StuffImages::Awake() {
    // A later table stops here with its map unfilled.
    if (Instance.Get() != nullptr) {
        return;
    }
    Instance = this;
    for (const auto& entry : data) {
        // Resource "ORE" is stored under "RESOURCES_ORE". For duplicate names the last record
        // wins.
        sprites[FullStuffName(Stuff(entry.stuffType, entry.subType))] = entry.sprite;
    }
}

std::shared_ptr<engine::Sprite> StuffImages::GetStuffSprite(const std::string& fullStuffName) const {
    const auto found = sprites.find(fullStuffName);
    return found == sprites.end() ? nullptr : found->second;
}
