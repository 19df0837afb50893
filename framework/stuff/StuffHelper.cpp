/*
 * Builds amount texts and finds pictures for stuff. Owned amounts come from a replaceable source
 * through GetCurrentStuffAmount, while Number and Colored turn amounts into digits and colour
 * tags. The layout decides which two amounts are compared, and GetFormattedStuffAmount and
 * GetColoredString must agree on that pair. The source is the only state kept here; sprites come
 * from the scene's table or the sprite manager.
 */
#include "framework/stuff/StuffHelper.hpp"

#include "framework/stuff/StuffImages.hpp"
#include "framework/assets/SpritesManager.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/ui/Label.hpp"
#include "framework/text/Utils.hpp"

#include <cstdint>
#include <string>

namespace {

// A static inside the function is created at first use, so the source can be set even while other
// static objects are still being initialised.
StuffHelper::OwnedAmountSource& Source() {
    static StuffHelper::OwnedAmountSource source;
    return source;
}

// Reads the bytes from the highest down as red, green, blue and alpha, each scaled to 0..1:
// 0xD82E00FF gives 216/255 or about 0.85, 46/255 or about 0.18, 0 and 1.
constexpr engine::Color FromRgba(std::uint32_t rgba) {
    return {static_cast<float>((rgba >> 24) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 16) & 0xFF) / 255.0f, static_cast<float>((rgba >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgba & 0xFF) / 255.0f};
}
// The same colours as SHORT_COLOR and ENOUGH_COLOR, which serve the text tags; change them
// together, or labels and tagged texts will differ.
constexpr engine::Color kShortColor = FromRgba(0xD82E00FF);
constexpr engine::Color kEnoughColor = FromRgba(0x308A00FF);

std::string Number(std::int64_t amount, bool shorten) {
    return shorten ? Utils::ShortenStuffAmount(amount) : std::to_string(amount);
}

}  // namespace

void StuffHelper::SetOwnedAmountSource(OwnedAmountSource source) {
    Source() = std::move(source);
}

std::int64_t StuffHelper::GetCurrentStuffAmount(const Stuff& stuff) {
    const auto& source = Source();
    const auto [found, amount] = source ? source(stuff) : std::pair<bool, std::int64_t>(false, -1);
    // Only logged, not thrown: callers get the amount as it is. An unknown stuff with -1 and a
    // value of 50 shows as "-1/50" in the short colour.
    if (!found || amount < 0) {
        engine::Log::Error("Can`t get resource: " + GetFullStaffName(stuff));
    }
    return amount;
}

std::int64_t StuffHelper::OwnedAmount(const StuffView& stuff, bool useMaxAsCurrent) {
    // With useMaxAsCurrent the source is not asked, so an unknown stuff logs nothing.
    return useMaxAsCurrent ? stuff.max : GetCurrentStuffAmount(stuff);
}

std::string StuffHelper::GetFormattedStuffAmount(const StuffView& stuff, STUFF_VIEW_TYPE type,
                                                 bool shortenLargeNumbers, bool colored,
                                                 bool useMaxAsCurrent) {
    // The owned amount is looked up only by the layouts that show it, and only once.
    std::string text;
    std::int64_t owned = 0;
    switch (type) {
        case STUFF_VIEW_TYPE::DEFAULT:
            return Number(stuff.value, shortenLargeNumbers);
        case STUFF_VIEW_TYPE::X_VIEW:
            return "x" + Number(stuff.value, shortenLargeNumbers);
        case STUFF_VIEW_TYPE::CURRENT_SLASH_MAX:
            owned = OwnedAmount(stuff, useMaxAsCurrent);
            text = Number(owned, shortenLargeNumbers);
            // A negative max is left out of the text but still compared for the colour: owned 0
            // with max -1 shows "0" in the enough colour, as 0 is not less than -1.
            if (stuff.max >= 0) {
                text += "/" + Number(stuff.max, shortenLargeNumbers);
            }
            return colored ? Colored(text, owned, stuff.max) : text;
        case STUFF_VIEW_TYPE::CURRENT_SLASH_VALUE:
            owned = OwnedAmount(stuff, useMaxAsCurrent);
            text = Number(owned, shortenLargeNumbers) + "/" + Number(stuff.value, shortenLargeNumbers);
            return colored ? Colored(text, owned, stuff.value) : text;
        // Compares two amounts from the view itself, so useMaxAsCurrent has no effect here.
        case STUFF_VIEW_TYPE::VALUE_SLASH_MAX:
            text = Number(stuff.value, shortenLargeNumbers);
            if (stuff.max >= 0) {
                text += "/" + Number(stuff.max, shortenLargeNumbers);
            }
            return colored ? Colored(text, stuff.value, stuff.max) : text;
    }
    return std::string();
}

std::string StuffHelper::GetColoredString(const std::string& mainString, const StuffView& stuff,
                                          STUFF_VIEW_TYPE type, bool useMaxAsCurrent) {
    switch (type) {
        case STUFF_VIEW_TYPE::CURRENT_SLASH_MAX:
            return Colored(mainString, OwnedAmount(stuff, useMaxAsCurrent), stuff.max);
        case STUFF_VIEW_TYPE::CURRENT_SLASH_VALUE:
            return Colored(mainString, OwnedAmount(stuff, useMaxAsCurrent), stuff.value);
        case STUFF_VIEW_TYPE::VALUE_SLASH_MAX:
            return Colored(mainString, stuff.value, stuff.max);
        default:
            return mainString;
    }
}

std::string StuffHelper::Colored(const std::string& mainString, std::int64_t left, std::int64_t right) {
    std::string text = "<color=";
    // Equal amounts are enough: "50/50" gets the enough colour, "49/50" the short one. The text
    // goes into the tag unchanged.
    text += left < right ? SHORT_COLOR : ENOUGH_COLOR;
    text += ">";
    text += mainString;
    text += "</color>";
    return text;
}

void StuffHelper::SetStuffAmount(engine::ui::Label& label, const Stuff& stuff, std::int64_t currentAmount) {
    // Zero is a real amount and is shown as such; only a negative one triggers the lookup. If that
    // fails too, its -1 is shown.
    const std::int64_t current = currentAmount < 0 ? GetCurrentStuffAmount(stuff) : currentAmount;
    label.SetText(std::to_string(current) + "/" + std::to_string(stuff.value));
    label.SetColor(current < stuff.value ? kShortColor : kEnoughColor);
}

std::shared_ptr<engine::Sprite> StuffHelper::GetStuffSprite(const Stuff& stuff) {
    const auto* images = StuffImages::Instance.Get();
    return images != nullptr ? images->GetStuffSprite(FullStuffName(stuff)) : nullptr;
}

void StuffHelper::SetStuffSprite(ComponentSpriteScript& component, const StuffView& view) {
    if (SpritesManager::Instance != nullptr) {
        // The component is passed as a container of sprites, through which the manager can deliver
        // the result. Without a manager the component is left as it is.
        SpritesManager::Instance->GetAsset(view.url,
                                           static_cast<AssetContainer<engine::Sprite>*>(&component));
    }
}
