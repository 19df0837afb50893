#pragma once
// A priced store product as the screens show it.
#include <string>

class ProductWrapperIF {
public:
    virtual ~ProductWrapperIF() = default;
    virtual std::string GetCurrency() const = 0;
    virtual std::string GetPrice() const = 0;
    virtual std::string GetPriceWithCurrency() const = 0;
};
