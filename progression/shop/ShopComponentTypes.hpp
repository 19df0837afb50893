#pragma once
// Registers the components of the shop, its cards and offer windows, the subscriptions and the result banner.
class ShopComponentTypes {
public:
    static void Register();
};
