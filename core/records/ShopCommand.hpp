#pragma once
// Commands of the SHOP family; the ids are also the bus keys of what the server's commands publish. Shared:
// the base's counters ask for the shop without including the shop feature.
#include "core/bus/EnumExtensions.hpp"

enum class SHOP_COMMAND {
    GET_SHOP = 6000,
    PRODUCT_IDS = 6001,
    GET_SHOP_CONTENT = 6002,
    BUY_STUFF = 6003,
    GET_SUBSCRIBE_REWARD = 6004,
    GET_OFFER = 6005,
    SUBSCRIPTION_POPUP = 6006,
    CONFIRM_BUY_PRODUCT = 6007,
    BUY_PRODUCT = 6008,
    BUY_SUBSCRIPTION = 6009,
};
CLIENT_EVENT_ENUM(SHOP_COMMAND, "SHOP_COMMAND", GET_SHOP, PRODUCT_IDS, GET_SHOP_CONTENT, BUY_STUFF,
                  GET_SUBSCRIBE_REWARD, GET_OFFER, SUBSCRIPTION_POPUP, CONFIRM_BUY_PRODUCT, BUY_PRODUCT,
                  BUY_SUBSCRIPTION)
