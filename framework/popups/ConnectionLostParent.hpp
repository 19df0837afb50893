#pragma once
// The popup host's second slot, where the connection-lost popup is shown outside the queue.
#include "framework/popups/AbstractPopupParent.hpp"

#include <string>

class ConnectionLostParent : public AbstractPopupParent {
public:
    std::string TypeName() const override { return "ConnectionLostParent"; }
};
