#pragma once
// Stuff key texts, owned amounts and amount texts with their short/enough colours. Stateless but for the
// owned-amount source, which stays settable until the data store takes it over.
#include "core/records/Stuff.hpp"
#include "core/records/StuffView.hpp"
#include "engine/render/Sprite.hpp"

#include <boost/describe/enum.hpp>
#include <boost/describe/enum_to_string.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine::ui {
class Label;
}

class ComponentSpriteScript;

class StuffHelper {
public:
    // Layouts of an amount text.
    enum class STUFF_VIEW_TYPE {
        DEFAULT = 0,              // value
        X_VIEW = 1,               // "x" value
        CURRENT_SLASH_MAX = 2,    // owned, "/" max when max >= 0
        CURRENT_SLASH_VALUE = 3,  // owned "/" value
        VALUE_SLASH_MAX = 4,      // value, "/" max when max >= 0
    };
    BOOST_DESCRIBE_NESTED_ENUM(STUFF_VIEW_TYPE, DEFAULT, X_VIEW, CURRENT_SLASH_MAX, CURRENT_SLASH_VALUE,
                               VALUE_SLASH_MAX)

    static constexpr std::string_view SHORT_COLOR = "#D82E00FF";   // less than needed
    static constexpr std::string_view ENOUGH_COLOR = "#308A00FF";  // enough

    // The key of a stuff in the inventory, the sprite table and the resource counters: the STUFF_TYPE name,
    // or "RESOURCES_" and the subType. Inline so that the data store can key its amounts without linking
    // the feature layer.
    static std::string GetFullStaffName(const Stuff& stuff) { return FullStuffName(stuff); }

    // The owned amount; logs "Can`t get resource: " and the full name when it is unknown or negative, and
    // gives the stored amount, or -1 when there is none.
    static std::int64_t GetCurrentStuffAmount(const Stuff& stuff);

    // The amount text of the layout, plain digits or shortened, optionally in a colour tag. The owned
    // amount is `max` with useMaxAsCurrent. A layout outside STUFF_VIEW_TYPE gives the empty text.
    static std::string GetFormattedStuffAmount(const StuffView& stuff, STUFF_VIEW_TYPE type,
                                               bool shortenLargeNumbers, bool colored, bool useMaxAsCurrent);
    // mainString in the short colour when the layout's left amount is less than its right one, else in the
    // enough colour; unchanged for DEFAULT, X_VIEW and unknown layouts.
    static std::string GetColoredString(const std::string& mainString, const StuffView& stuff,
                                        STUFF_VIEW_TYPE type, bool useMaxAsCurrent);
    // "current/value" in plain digits, the label coloured short or enough. A negative currentAmount
    // stands for the owned amount.
    static void SetStuffAmount(engine::ui::Label& label, const Stuff& stuff, std::int64_t currentAmount);

    // The built-in sprite of the stuff from the scene's StuffImages; none without a table or an entry.
    static std::shared_ptr<engine::Sprite> GetStuffSprite(const Stuff& stuff);
    // Loads the sprite at the view's address into the component, when there is a sprite manager.
    static void SetStuffSprite(ComponentSpriteScript& component, const StuffView& view);

    // (found, amount) of the data store for a stuff; amount is -1 when there is none.
    using OwnedAmountSource = std::function<std::pair<bool, std::int64_t>(const Stuff& stuff)>;
    // The data store is not built yet: until it is, the owner of the stuff amounts sets the source here.
    // An empty source knows no stuff.
    static void SetOwnedAmountSource(OwnedAmountSource source);

private:
    static std::int64_t OwnedAmount(const StuffView& stuff, bool useMaxAsCurrent);
    static std::string Colored(const std::string& mainString, std::int64_t left, std::int64_t right);
};
