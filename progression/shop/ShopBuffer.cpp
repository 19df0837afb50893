#include "progression/shop/ShopBuffer.hpp"

#include "core/net/BufferExtension.hpp"
#include "core/records/ShopCommand.hpp"

ShopBuffer::ShopBuffer() : AbstractBuffer(FAMILY) {}

void ShopBuffer::GetShop(std::int32_t tab) {
    BufferExtension::Send(FAMILY, SHOP_COMMAND::GET_SHOP, tab);
}

void ShopBuffer::GetOffers() {
    BufferExtension::Send(FAMILY, SHOP_COMMAND::GET_OFFER);
}
