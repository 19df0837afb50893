#include "progression/shop/ShopBuffer.hpp"

ShopBuffer::ShopBuffer() : AbstractBuffer(FAMILY) {}
