#pragma once
// The SHOP family's buffer: registers the family's server commands and sends its requests.
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"

#include <cstdint>

class ShopBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::SHOP;

    ShopBuffer();

    // The tab is a Shop::SHOP_TAB value.
    static void GetShop(std::int32_t tab);
    static void GetOffers();
};
