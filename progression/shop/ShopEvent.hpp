#pragma once
// Bus events of the shop that are no server command.
#include "core/bus/EnumExtensions.hpp"

enum class SHOP_EVENT {
    // One text: the product id of a payment the store has just handed over.
    PROCESS_PURCHASE = 0,
};
CLIENT_EVENT_ENUM(SHOP_EVENT, "SHOP_EVENT", PROCESS_PURCHASE)
